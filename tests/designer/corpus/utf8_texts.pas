unit grüße;

{ Begrüßungsfenster für die Kasse. Übersetzungen: 日本語、Ελληνικά, русский.
  Zeichen außerhalb von ASCII müssen Byte für Byte erhalten bleiben. 👋
  Aus einer alten Latin-1-Datei übernommen: �t� � }

{$mode objfpc}{$H+}{$codepage utf8}

interface

uses
  zvl_base, zvl_main, zvl_form, zvl_label, zvl_button;

type
  TGreetForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: GreetForm}
    lblHello: TzvlLabel;
    btnWeiter: TzvlButton;
    {@LMX_HEAD_END: GreetForm}
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

implementation

const
  Hello = 'こんにちは — Grüß Gott — Γειά σου';

{@LMX_NEWFORM_IMPL}

procedure TGreetForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: GreetForm}
  Name := 'GreetForm';
  SetPosition(200, 150, 360, 120);
  WindowTitle := 'Größe – 大きさ';
  IconName := '';
  BackGroundColor := $80000001;

  lblHello := TzvlLabel.Create(self);
  with lblHello do
  begin
    Name := 'lblHello';
    SetPosition(16, 16, 320, 19);
    Text := 'Hallo, Jürgen! ✓';
  end;

  btnWeiter := TzvlButton.Create(self);
  with btnWeiter do
  begin
    Name := 'btnWeiter';
    SetPosition(248, 80, 96, 28);
    Text := 'Weiter »';
  end;

  {@LMX_BODY_END: GreetForm}
end;

end.
