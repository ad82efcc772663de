unit handwritten;

{$mode objfpc}{$H+}

interface

uses
  SysUtils, Classes, zvl_base, zvl_main, zvl_form, zvl_label, zvl_button;

type

  TForm1 = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: Form1}
    lblTip: TzvlLabel;
    btnB: TzvlButton;
    btnC: TzvlButton;
    {@LMX_HEAD_END: Form1}
    procedure Press;
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

var
  Form1: TForm1;

implementation

{@LMX_NEWFORM_IMPL}

procedure TForm1.Press;
begin
  lblTip.Text := 'pressed'; // btnC is not named here
end;

procedure TForm1.AfterCreate;
begin
  {@LMX_BODY_BEGIN: Form1}
  Name := 'Form1';
  SetPosition(320, 180, 300, 160);
  WindowTitle := 'Hand-written';
  IconName := '';
  BackGroundColor := $80000001;

  lblTip := TzvlLabel.Create(self);
  with lblTip do
  begin
    Name := 'lblTip';
    SetPosition(16, 16, 120, 19);
    // the caption
    Text := 'Tip';
    FontDesc := '#Label1'; { the label font }
    (* centred on purpose *)
    Alignment := taCenter;
    ShowHint := True;
    Hint := 'A tip';
    // the last line
  end;

  btnB := TzvlButton.Create(self);
  with btnB do
  begin
    Name := 'btnB';
    SetPosition(160, 16, 80, 24);
    Text := 'B';
  end;
  btnB.Hint := 'set by hand';

  btnC := TzvlButton.Create(self);
  with btnC do
  begin
    Name := 'btnC';
    SetPosition(160, 56, 80, 24);
    Text := 'C';
  end;

  {@LMX_BODY_END: Form1}
end;

end.
