library plugin;

{$mode objfpc}{$H+}

uses
  {$IFDEF UNIX}
  cthreads,
  {$ENDIF}
  SysUtils, Classes, zvl_base, zvl_main,
  {%units 'Auto-generated GUI code'}
  zvl_form, zvl_button
  {%endunits}
  ;

type

  TPluginForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: PluginForm}
    btnClose: TzvlButton;
    {@LMX_HEAD_END: PluginForm}
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

{@LMX_NEWFORM_IMPL}


procedure TPluginForm.AfterCreate;
begin
  {%region 'Auto-generated GUI code' -fold}
  {@LMX_BODY_BEGIN: PluginForm}
  Name := 'PluginForm';
  SetPosition(10, 10, 200, 60);
  WindowTitle := 'Plugin';
  IconName := '';
  BackGroundColor := $80000001;

  btnClose := TzvlButton.Create(self);
  with btnClose do
  begin
    Name := 'btnClose';
    SetPosition(60, 16, 80, 24);
    Text := 'Close';
    ModalResult := mrOK;
  end;

  {@LMX_BODY_END: PluginForm}
  {%endregion}
end;

procedure MainProc; cdecl;
var
  frm: TPluginForm;
begin
  zvlApplication.Initialize;
  try
    zvlApplication.CreateForm(TPluginForm, frm);
    zvlApplication.MainForm := frm;
    frm.Show;
    zvlApplication.Run;
  finally
    frm.Free;
  end;
end;

exports
  {Here the only-one exported procedure...}
  MainProc name 'mainproc';

end.
