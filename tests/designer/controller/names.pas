unit names;

{$mode objfpc}{$H+}

interface

uses
  Classes, zvl_main, zvl_base, zvl_form, zvl_label, zvl_button;

type

  { Form1 adds up what it is given. }
  TForm1 = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: Form1}
    lblTotal: TzvlLabel;
    lblNote: TzvlLabel;
    btnEdit: TzvlButton;
    {@LMX_HEAD_END: Form1}
    procedure ShowTotal;
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

var
  Form1: TForm1;

implementation

{@LMX_NEWFORM_IMPL}

procedure TForm1.ShowTotal;
begin
  // Form1 shows its own total
  btnEdit.Text := 'Form1 total';
  if Form1 = Self then btnEdit.Visible := True;
end;

procedure TForm1.AfterCreate;
begin
  {@LMX_BODY_BEGIN: Form1}
  Name := 'Form1';
  SetPosition(320, 180, 300, 160);
  WindowTitle := 'Names';
  IconName := '';
  BackGroundColor := $80000001;
  Sizeable := False;
  Hint := 'adds up';
  MinWidth := 200;
  WindowPosition := wpScreenCenter;

  lblTotal := TzvlLabel.Create(self);
  with lblTotal do
  begin
    Name := 'lblTotal';
    SetPosition(16, 16, 120, 19);
    Text := 'Total';
  end;

  lblNote := TzvlLabel.Create(self);
  with lblNote do
  begin
    Name := 'lblNote';
    SetPosition(16, 48, 120, 19);
    Text := 'Note';
    Visible := False;
    Tag := 7;
  end;

  btnEdit := TzvlButton.Create(self);
  with btnEdit do
  begin
    Name := 'btnEdit';
    SetPosition(160, 16, 80, 24);
    Text := 'Edit';
  end;

  {@LMX_BODY_END: Form1}
end;

end.
