unit safety;

{$mode objfpc}{$H+}

interface

uses
  Classes, zvl_base, zvl_main, zvl_form, zvl_label, zvl_button, zvl_edit;

type

  { The form keeps a running total. }
  TForm1 = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: Form1}
    lblA: TzvlLabel;
    btnB: TzvlButton;
    edtC: TzvlEdit;
    {@LMX_HEAD_END: Form1}
    procedure BClick(Sender: TObject);
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

var
  Form1: TForm1;

implementation

{@LMX_NEWFORM_IMPL}

procedure TForm1.BClick(Sender: TObject);
begin
  // each click adds one
  btnB.Tag := btnB.Tag + 1;
end;

procedure TForm1.AfterCreate;
begin
  {@LMX_BODY_BEGIN: Form1}
  Name := 'Form1';
  SetPosition(320, 180, 320, 200);
  WindowTitle := 'Safety';
  Sizeable := False;
  Hint := 'keeps a total';
  MinWidth := 200;
  WindowPosition := wpScreenCenter; // centred on purpose

  lblA := TzvlLabel.Create(self);
  with lblA do
  begin
    Name := 'lblA';
    SetPosition(16, 16, 120, 19);
    Text := 'Total';
    Tag := 7;
  end;

  btnB := TzvlButton.Create(self);
  with btnB do
  begin
    Name := 'btnB';
    SetPosition(160, 16, 80, 24);
    Text := 'Add';
  end;

  edtC := TzvlEdit.Create(self);
  with edtC do
  begin
    Name := 'edtC';
    SetPosition(16, 56, 120, 24);
    // what the user starts from
    Text := '0';
    Hint := 'the amount';
  end;

  {@LMX_BODY_END: Form1}
  btnB.OnClick := @BClick;
end;

end.
