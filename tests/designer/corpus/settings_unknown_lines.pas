unit settingsdlg;

{$mode objfpc}{$H+}

interface

uses
  SysUtils, zvl_base, zvl_main, zvl_form, zvl_checkbox, zvl_spinedit, appconfig;

type
  TSettingsForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: SettingsForm}
    chkAutoSave: TzvlCheckBox;
    edtInterval: TzvlSpinEdit;
    {@LMX_HEAD_END: SettingsForm}
    procedure AutoSaveChange(Sender: TObject);
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

implementation

{@LMX_NEWFORM_IMPL}

procedure TSettingsForm.AutoSaveChange(Sender: TObject);
begin
  edtInterval.Enabled := chkAutoSave.Checked;
end;

procedure TSettingsForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: SettingsForm}
  Name := 'SettingsForm';
  SetPosition(150, 150, 320, 140);
  WindowTitle := Config.ReadString('ui', 'settings.title', 'Settings');
  IconName := '';
  BackGroundColor := clWindowBackground;
  // hand-written: remember the last size
  if Config.HasKey('ui', 'settings.width') then
    Width := Config.ReadInteger('ui', 'settings.width', 320);

  chkAutoSave := TzvlCheckBox.Create(self);
  with chkAutoSave do
  begin
    Name := 'chkAutoSave';
    SetPosition(16, 16, 200, 20);
    Text := 'Save automatically';
    OnChange := @AutoSaveChange;
    {$IFDEF DEBUG}
    Hint := 'debug build';
    {$ENDIF}
  end;

  edtInterval := TzvlSpinEdit.Create(self);
  with edtInterval do
  begin
    Name := 'edtInterval';
    SetPosition(16, 48, 80, 24);
    MinValue := 1; MaxValue := 60;
    Value := Config.ReadInteger('save', 'interval', 5);
  end;

  {@LMX_BODY_END: SettingsForm}
end;

end.
