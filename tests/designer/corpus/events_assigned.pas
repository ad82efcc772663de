unit events_assigned;

{ A dialog whose handlers the programmer wires up by hand: inside the
  widgets' with-blocks, where the designer keeps the lines it does not know,
  and after the designed block, where it never looks. }

{$mode objfpc}{$H+}

interface

uses
  SysUtils, Classes, zvl_base, zvl_main, zvl_widget,
  {%units 'Auto-generated GUI code'}
  zvl_form, zvl_label, zvl_edit, zvl_memo, zvl_checkbox, zvl_button
  {%endunits}
  ;

type
  TOrderForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: OrderForm}
    lblName: TzvlLabel;
    edtName: TzvlEdit;
    memNotes: TzvlMemo;
    chkGift: TzvlCheckBox;
    btnOk: TzvlButton;
    btnCancel: TzvlButton;
    {@LMX_HEAD_END: OrderForm}
    FChanged: Boolean;
    procedure OkClicked(Sender: TObject);
    procedure CancelClicked(Sender: TObject);
    procedure NameChanged(Sender: TObject);
    procedure NameKeyPress(Sender: TObject; var KeyCode: Word; var ShiftState: TShiftState;
      var Consumed: Boolean);
    procedure NotesMouseDown(Sender: TObject; AButton: TMouseButton; AShift: TShiftState;
      const AMousePos: TPoint);
    procedure FormShown(Sender: TObject);
    procedure FormClosing(Sender: TObject; var CloseAction: TCloseAction);
  public
    procedure AfterCreate; override;
  end;

implementation

procedure TOrderForm.OkClicked(Sender: TObject);
begin
  ModalResult := mrOK;
end;

procedure TOrderForm.CancelClicked(Sender: TObject);
begin
  ModalResult := mrCancel;
end;

procedure TOrderForm.NameChanged(Sender: TObject);
begin
  FChanged := True;
end;

procedure TOrderForm.NameKeyPress(Sender: TObject; var KeyCode: Word; var ShiftState: TShiftState;
  var Consumed: Boolean);
begin
  Consumed := KeyCode = 13;
end;

procedure TOrderForm.NotesMouseDown(Sender: TObject; AButton: TMouseButton; AShift: TShiftState;
  const AMousePos: TPoint);
begin
  if AButton = mbRight then memNotes.Lines.Clear;
end;

procedure TOrderForm.FormShown(Sender: TObject);
begin
  edtName.Focus;
end;

procedure TOrderForm.FormClosing(Sender: TObject; var CloseAction: TCloseAction);
begin
  if not FChanged then CloseAction := caFree;
end;

procedure TOrderForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: OrderForm}
  Name := 'OrderForm';
  SetPosition(200, 160, 360, 250);
  WindowTitle := 'Order';
  IconName := '';
  BackGroundColor := $80000001;
  OnShow := @FormShown;

  lblName := TzvlLabel.Create(self);
  with lblName do
  begin
    Name := 'lblName';
    SetPosition(8, 12, 80, 16);
    Text := 'Name:';
  end;

  edtName := TzvlEdit.Create(self);
  with edtName do
  begin
    Name := 'edtName';
    SetPosition(92, 8, 256, 24);
    ParentShowHint := False;
    TabOrder := 1;
    Text := '';
    OnChange := @NameChanged;
    OnKeyPress := @NameKeyPress;
  end;

  memNotes := TzvlMemo.Create(self);
  with memNotes do
  begin
    Name := 'memNotes';
    SetPosition(8, 40, 340, 120);
    OnMouseDown := @NotesMouseDown;
  end;

  chkGift := TzvlCheckBox.Create(self);
  with chkGift do
  begin
    Name := 'chkGift';
    SetPosition(8, 168, 200, 20);
    Text := 'Wrap it as a gift';
    OnChange := @NameChanged;
  end;

  btnOk := TzvlButton.Create(self);
  with btnOk do
  begin
    Name := 'btnOk';
    SetPosition(188, 212, 76, 28);
    Text := 'OK';
    OnClick := @OkClicked;
  end;

  btnCancel := TzvlButton.Create(self);
  with btnCancel do
  begin
    Name := 'btnCancel';
    SetPosition(272, 212, 76, 28);
    Text := 'Cancel';
  end;

  {@LMX_BODY_END: OrderForm}
  btnCancel.OnClick := @CancelClicked;
  OnClose := @FormClosing;
  OnCreate := @FormShown;
  lblName.OnClick := @NameChanged;
end;

end.
