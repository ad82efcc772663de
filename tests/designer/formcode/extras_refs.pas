unit extras_refs;

{$mode objfpc}{$H+}

interface

uses
  Classes, zvl_base, zvl_main,
  {%units 'Auto-generated GUI code'}
  zvl_form, zvl_hexview, zvl_label
  {%endunits}
  ;

type
  TMainForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: MainForm}
    HexPanel1: TzvlHexPanel;
    HexView: TzvlHexView;
    HexPanel2: TzvlHexPanel;
    XMainForm: TzvlLabel;
    {@LMX_HEAD_END: MainForm}
  public
    procedure AfterCreate; override;
  end;

  TToolForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: ToolForm}
    lblInfo: TzvlLabel;
    {@LMX_HEAD_END: ToolForm}
  public
    procedure AfterCreate; override;
  end;

implementation

procedure TMainForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: MainForm}
  Name := 'MainForm';
  SetPosition(10, 10, 500, 400);
  WindowTitle := 'Main ''window''';
  IconName := 'main';
  BackGroundColor := $FF0000;
  Sizeable := False;
  Visible := False;
  ShowHint := False;
  Hint := 'the main one';
  Focusable := False;
  FullScreen := True;
  Enabled := False;
  MinWidth := 200;
  MaxWidth := 900;
  MinHeight := 100;
  MaxHeight := 700;
  WindowPosition := WPSCREENCENTER;
  Tag := -5;

  HexPanel1 := TzvlHexPanel.Create(self);
  with HexPanel1 do
  begin
    Name := 'HexPanel1';
    SetPosition(0, 0, 100, 100);
  end;
  HexPanel1.HexView := HexView;

  HexView := TzvlHexView.Create(self);
  with HexView do
  begin
    Name := 'HexView';
    SetPosition(100, 0, 100, 100);
  end;
  HexPanel1.HexView := Self.HexView;

  HexPanel2 := TzvlHexPanel.Create(self);
  with HexPanel2 do
  begin
    Name := 'HexPanel2';
    SetPosition(200, 0, 100, 100);
    HexView := Self.HexView;
  end;

  XMainForm := TzvlLabel.Create(self);
  with XMainForm do
  begin
    Name := 'XMainForm';
    SetPosition(0, 120, 100, 20);
    Visible := False;
    Visible := False;
    ShowHint := False;
    Hint := 'don''t';
    Focusable := False;
    Tag := 9000000000;
  end;
  {@LMX_BODY_END: MainForm}
end;

procedure TToolForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: ToolForm}
  Name := 'ToolForm';
  SetPosition(20, 20, 200, 100);
  WindowTitle := 'Tools';
  IconName := '';
  BackGroundColor := $80000001;
  WindowPosition := wpAuto; { not wpUser }

  lblInfo := TzvlLabel.Create(self);
  with lblInfo do
  begin
    Name := 'lblInfo';
    SetPosition(4, 4, 100, 20);
    Tag := 0;
    Visible := True;
  end;
  {@LMX_BODY_END: ToolForm}
end;

end.
