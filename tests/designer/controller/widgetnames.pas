unit widgetnames;

{$mode objfpc}{$H+}

interface

uses
  Classes, zvl_main, zvl_base, zvl_form, zvl_label, zvl_button;

type

  TForm1 = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: Form1}
    btnB: TzvlButton;
    lblA: TzvlLabel;
    {@LMX_HEAD_END: Form1}
    procedure BClick(Sender: TObject);
  public
    procedure AfterCreate; override;
  end;

  TForm2 = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: Form2}
    btnB: TzvlButton;
    {@LMX_HEAD_END: Form2}
    procedure Press;
  public
    procedure AfterCreate; override;
  end;

  TCounter = class
    procedure Add;
  end;

{@LMX_NEWFORM_DECL}

var
  Form1: TForm1;
  Form2: TForm2;
  Total: Integer;

implementation

{@LMX_NEWFORM_IMPL}

procedure ResetAll;
begin
  Form1.btnB.Tag := 0;
end;

procedure TForm1.BClick(Sender: TObject);
begin
  // btnB adds one
  btnB.Tag := BTNB.Tag + 1;
  lblA.Text := 'btnB adds';
end;

procedure TForm2.Press;
begin
  btnB.Tag := Form2.btnB.Tag + 1;
end;

procedure TCounter.Add;
var
  btnB: Integer;
begin
  btnB := Total;
  Total := btnB + 1;
end;

procedure TForm1.AfterCreate;
begin
  {@LMX_BODY_BEGIN: Form1}
  Name := 'Form1';
  SetPosition(320, 180, 300, 160);
  WindowTitle := 'Widgets';
  IconName := '';
  BackGroundColor := $80000001;

  btnB := TzvlButton.Create(self);
  with btnB do
  begin
    Name := 'btnB';
    SetPosition(160, 16, 80, 24);
    Text := 'Add';
  end;

  lblA := TzvlLabel.Create(self);
  with lblA do
  begin
    Name := 'lblA';
    SetPosition(16, 16, 120, 19);
    Text := 'Total';
    btnB.Tag := 3;
  end;
  btnB.OnClick := @BClick;

  {@LMX_BODY_END: Form1}
  Self.btnB.Tag := 4;
end;

procedure TForm2.AfterCreate;
begin
  {@LMX_BODY_BEGIN: Form2}
  Name := 'Form2';
  SetPosition(320, 380, 200, 100);
  WindowTitle := 'Other';
  IconName := '';
  BackGroundColor := $80000001;

  btnB := TzvlButton.Create(self);
  with btnB do
  begin
    Name := 'btnB';
    SetPosition(16, 16, 80, 24);
    Text := 'Press';
  end;

  {@LMX_BODY_END: Form2}
end;

end.
