unit calc;

{$mode objfpc}{$H+}

interface

uses
  {$IFDEF UNIX}
  cthreads,
  {$ENDIF}
  SysUtils, Classes, zvl_base, zvl_main,
  {%units 'Auto-generated GUI code'}
  zvl_form, zvl_label, zvl_edit, zvl_button
  {%endunits}
  ;

type

  TForm1 = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: Form1}
    lblResult: TzvlLabel;
    edtA: TzvlEdit;
    edtB: TzvlEdit;
    btnAdd: TzvlButton;
    {@LMX_HEAD_END: Form1}
    procedure AddClick(Sender: TObject);
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

var
  Form1: TForm1;

implementation

{@LMX_NEWFORM_IMPL}

procedure TForm1.AddClick(Sender: TObject);
begin
  lblResult.Text := IntToStr(StrToIntDef(edtA.Text, 0) + StrToIntDef(edtB.Text, 0));
end;


procedure TForm1.AfterCreate;
begin
  {%region 'Auto-generated GUI code' -fold}
  {@LMX_BODY_BEGIN: Form1}
  Name := 'Form1';
  SetPosition(320, 180, 300, 160);
  WindowTitle := 'Calculator';
  IconName := '';
  BackGroundColor := $80000001;

  lblResult := TzvlLabel.Create(self);
  with lblResult do
  begin
    Name := 'lblResult';
    SetPosition(16, 96, 120, 19);
    Text := '0';
  end;

  edtA := TzvlEdit.Create(self);
  with edtA do
  begin
    Name := 'edtA';
    SetPosition(16, 16, 120, 24);
    Text := '';
  end;

  edtB := TzvlEdit.Create(self);
  with edtB do
  begin
    Name := 'edtB';
    SetPosition(16, 48, 120, 24);
    Text := '';
  end;

  btnAdd := TzvlButton.Create(self);
  with btnAdd do
  begin
    Name := 'btnAdd';
    SetPosition(160, 16, 80, 24);
    Anchors := [anRight,anTop];
    Text := 'Add';
    OnClick := @AddClick;
  end;

  {@LMX_BODY_END: Form1}
  {%endregion}
end;

end.
