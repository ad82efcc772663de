unit splash;

{$mode objfpc}{$H+}

interface

uses
  zvl_base, zvl_main, zvl_form;

type
  TSplashForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: SplashForm}
    {@LMX_HEAD_END: SplashForm}
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

implementation

{@LMX_NEWFORM_IMPL}

procedure TSplashForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: SplashForm}
  Name := 'SplashForm';
  SetPosition(0, 0, 480, 270);
  WindowTitle := '';
  IconName := 'splash.logo';
  BackGroundColor := $0;

  {@LMX_BODY_END: SplashForm}
end;

end.