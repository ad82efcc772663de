unit dlgs;

{$mode objfpc}{$H+}

interface

uses
  SysUtils, Classes, zvl_base, zvl_main, zvl_form,
  {%units 'Auto-generated GUI code'}
  zvl_button, zvl_label, zvl_edit
  {%endunits}
  ;

type

  { The main window. Keep the fields below in sync with the INI loader. }
  TMainForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: MainForm}
    btnOpen: TzvlButton;
    btnAbout: TzvlButton;
    {@LMX_HEAD_END: MainForm}
    FLastDir: string;
  public
    procedure AfterCreate; override;
  end;

  TAboutForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: AboutForm}
    lblVersion: TzvlLabel;
    {@LMX_HEAD_END: AboutForm}
  public
    procedure AfterCreate; override;
  end;

  TLoginForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: LoginForm}
    edtUser: TzvlEdit;
    edtPassword: TzvlEdit;
    {@LMX_HEAD_END: LoginForm}
  public
    procedure AfterCreate; override;
    function Execute: Boolean;
  end;

{@LMX_NEWFORM_DECL}

implementation

const
  AppVersion = '1.4.2';

{@LMX_NEWFORM_IMPL}


procedure TMainForm.AfterCreate;
begin
  {%region 'Auto-generated GUI code' -fold}
  {@LMX_BODY_BEGIN: MainForm}
  Name := 'MainForm';
  SetPosition(100, 100, 640, 480);
  WindowTitle := 'Dialog demo';
  IconName := '';
  BackGroundColor := $80000001;

  btnOpen := TzvlButton.Create(self);
  with btnOpen do
  begin
    Name := 'btnOpen';
    SetPosition(8, 8, 96, 24);
    Text := 'Open...';
  end;

  btnAbout := TzvlButton.Create(self);
  with btnAbout do
  begin
    Name := 'btnAbout';
    SetPosition(112, 8, 96, 24);
    Text := 'About';
  end;

  {@LMX_BODY_END: MainForm}
  {%endregion}
  FLastDir := GetCurrentDir;
end;

function TLoginForm.Execute: Boolean;
begin
  Result := ShowModal = mrOK;
end;


procedure TAboutForm.AfterCreate;
begin
  {%region 'Auto-generated GUI code' -fold}
  {@LMX_BODY_BEGIN: AboutForm}
  Name := 'AboutForm';
  SetPosition(200, 200, 300, 120);
  WindowTitle := 'About';
  IconName := '';
  BackGroundColor := $FFFFFF;

  lblVersion := TzvlLabel.Create(self);
  with lblVersion do
  begin
    Name := 'lblVersion';
    SetPosition(16, 16, 260, 19);
    Text := 'Version';
  end;

  {@LMX_BODY_END: AboutForm}
  {%endregion}
  lblVersion.Text := 'Version ' + AppVersion;
end;


procedure TLoginForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: LoginForm}
  Name := 'LoginForm';
  SetPosition(250, 250, 280, 110);
  WindowTitle := 'Log in';
  IconName := '';
  BackGroundColor := $80000001;

  edtUser := TzvlEdit.Create(self);
  with edtUser do
  begin
    Name := 'edtUser';
    SetPosition(8, 8, 264, 24);
    Text := '';
  end;

  edtPassword := TzvlEdit.Create(self);
  with edtPassword do
  begin
    Name := 'edtPassword';
    SetPosition(8, 40, 264, 24);
    PasswordMode := True;
    Text := '';
  end;

  {@LMX_BODY_END: LoginForm}
end;

end.
