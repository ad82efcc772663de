unit panels;

{$mode objfpc}{$H+}

interface

uses
  SysUtils, Classes, zvl_base, zvl_main,
  {%units 'Auto-generated GUI code'}
  zvl_form, zvl_panel, zvl_button, zvl_edit, zvl_hexview
  {%endunits}
  ;

type

  TForm1 = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: Form1}
    Panel1: TzvlPanel;
    btnInner: TzvlButton;
    btnOuter: TzvlButton;
    edtName: TzvlEdit;
    HexPanel1: TzvlHexPanel;
    HexView1: TzvlHexView;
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
  {%region 'Auto-generated GUI code' -fold}
  {@LMX_BODY_BEGIN: Form1}
  Name := 'Form1';
  SetPosition(300, 60, 360, 300);
  WindowTitle := 'Panels';
  IconName := '';

  Panel1 := TzvlPanel.Create(self);
  with Panel1 do
  begin
    Name := 'Panel1';
    SetPosition(10, 10, 150, 80);
    ParentShowHint := False;
    Text := '';
  end;

  btnInner := TzvlButton.Create(Panel1);
  with btnInner do
  begin
    Name := 'btnInner';
    SetPosition(10, 10, 80, 24);
    Text := 'Inner';
    ParentShowHint := False;
  end;

  btnOuter := TzvlButton.Create(self);
  with btnOuter do
  begin
    Name := 'btnOuter';
    SetPosition(200, 20, 80, 24);
    Text := 'Outer';
    ParentShowHint := False;
  end;

  edtName := TzvlEdit.Create(self);
  with edtName do
  begin
    Name := 'edtName';
    SetPosition(200, 60, 120, 24);
    ParentShowHint := False;
    Text := '';
  end;

  HexPanel1 := TzvlHexPanel.Create(self);
  with HexPanel1 do
  begin
    Name := 'HexPanel1';
    SetPosition(10, 120, 150, 60);
  end;

  HexView1 := TzvlHexView.Create(self);
  with HexView1 do
  begin
    Name := 'HexView1';
    SetPosition(200, 120, 120, 100);
  end;

  {@LMX_BODY_END: Form1}
  {%endregion}
end;

end.
