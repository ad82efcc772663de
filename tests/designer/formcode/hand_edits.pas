unit hand_edits;

{$mode objfpc}{$H+}

interface

uses
  Classes, SysUtils, zvl_main, zvl_form, zvl_button, zvl_edit, zvl_panel;

type
  TTicker = class(TComponent)
  public
    constructor Create(AInterval: Integer); reintroduce;
  end;

  TEditForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: EditForm}
    // the widgets
    btnSave: TzvlButton;
    edtTitle: TzvlEdit;
    FHelper: TComponent; // made in code
    FTicker: TTicker;
    pnlTools: TzvlPanel;
    {@LMX_HEAD_END: EditForm}
    FReady: Boolean;
    FCanEdit: Boolean;
    procedure Prepare;
  public
    procedure AfterCreate; override;
  end;

implementation

constructor TTicker.Create(AInterval: Integer);
begin
  inherited Create(nil);
  Tag := AInterval;
end;

procedure TEditForm.Prepare;
begin
  FReady := True;
end;

procedure TEditForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: EditForm}
  Name := 'EditForm';
  SetPosition(50, 60, 400, 300);
  WindowTitle := 'Edit';
  IconName := '';
  BackGroundColor := $80000001;
  // set up before the widgets
  Prepare;
  if FReady then
    Width := 420;
  FHelper := TComponent.Create(nil);
  FTicker := TTicker.Create(500);

  pnlTools := TzvlPanel.Create(self);
  with pnlTools do
  begin
    Name := 'pnlTools';
    SetPosition(0, 0, 400, 40);
    (* the tool strip *)
    if FReady then
    begin
      Text := 'ready';
      Hint := 'tools';
    end
    else
      Text := 'waiting';
    case Tag of
      0: Text := 'none';
    end;
  end;

  btnSave := TzvlButton.Create(pnlTools);
  with btnSave do
  begin
    Name := 'btnSave';
    SetPosition(4, 4, 80, 24);
    Text := 'Save'; // the caption
    Enabled := FCanEdit;
    Text := 'Save'; Tag := 3;
    {$IFDEF DEBUG}
    Text := 'Save (debug)';
    {$ENDIF}
    { an old caption:
    Text := 'Store';
    }
  end;
  btnSave.Focus;
  try
    btnSave.Tag := 1;
  except
    btnSave.Tag := 0;
  end;

  edtTitle := TzvlEdit.Create(self);
  with edtTitle do
  begin
    Name := 'edtTitle';
    SetPosition(8, 48, 200, 24);
    Text := 'untitled'
  end; edtTitle.Tag := 2;
  edtTitle.Visible := FReady;
  {@LMX_BODY_END: EditForm}
end;

end.
