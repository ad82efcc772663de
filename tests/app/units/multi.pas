unit multi;

{$mode objfpc}{$H+}

interface

uses
  Classes, zvl_base, zvl_main, zvl_form, zvl_panel, zvl_button, zvl_label, zvl_grid;

type
  TForm1 = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: Form1}
    pnlBox: TzvlPanel;
    Button1: TzvlButton;
    Button2: TzvlButton;
    Label1: TzvlLabel;
    Grid1: TzvlStringGrid;
    {@LMX_HEAD_END: Form1}
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

var
  Form1: TForm1;

implementation

{@LMX_NEWFORM_IMPL}

procedure TForm1.AfterCreate;
begin
  {@LMX_BODY_BEGIN: Form1}
  Name := 'Form1';
  SetPosition(100, 100, 420, 320);
  WindowTitle := 'Multi';

  pnlBox := TzvlPanel.Create(self);
  with pnlBox do
  begin
    Name := 'pnlBox';
    SetPosition(8, 8, 400, 300);
    Text := '';
  end;

  Button1 := TzvlButton.Create(pnlBox);
  with Button1 do
  begin
    Name := 'Button1';
    SetPosition(10, 10, 80, 24);
    Text := 'One';
  end;

  Button2 := TzvlButton.Create(pnlBox);
  with Button2 do
  begin
    Name := 'Button2';
    SetPosition(100, 20, 80, 24);
    Text := 'Two';
  end;

  Label1 := TzvlLabel.Create(pnlBox);
  with Label1 do
  begin
    Name := 'Label1';
    SetPosition(200, 30, 60, 18);
    Text := 'Three';
  end;

  Grid1 := TzvlStringGrid.Create(pnlBox);
  with Grid1 do
  begin
    Name := 'Grid1';
    SetPosition(10, 100, 200, 100);
    RowCount := 3;
  end;

  {@LMX_BODY_END: Form1}
end;

end.
