unit every_class;

{$mode objfpc}{$H+}

interface

uses
  Classes, zvl_base, zvl_main, zvl_widget, zvl_form, zvl_label, zvl_edit, zvl_memo, zvl_button,
  zvl_checkbox, zvl_radiobutton, zvl_combobox, zvl_popupcalendar, zvl_listbox, zvl_grid, zvl_gauge,
  zvl_panel, zvl_progressbar, zvl_trackbar, zvl_listview, zvl_tree, zvl_tab, zvl_spinedit,
  zvl_editbtn, zvl_colorwheel, zvl_splitter, zvl_hyperlink, zvl_toggle, zvl_hexview;

type
  TMyGauge = class(TzvlWidget)
  end;

  TAllForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: AllForm}
    lblTitle: TzvlLabel;
    edtName: TzvlEdit;
    memNotes: TzvlMemo;
    btnOk: TzvlButton;
    chkOne: TzvlCheckBox;
    rbA: TzvlRadioButton;
    cbPick: TzvlComboBox;
    calDay: TzvlCalendarCombo;
    calDue: TzvlCalendarCheckCombo;
    lstItems: TzvlListBox;
    clbColors: TzvlColorListBox;
    grdData: TzvlStringGrid;
    pnlMain: TzvlPanel;
    bvlLine: TzvlBevel;
    grpBox: TzvlGroupBox;
    pbWork: TzvlProgressBar;
    tbLevel: TzvlTrackBar;
    lvFiles: TzvlListView;
    tvTree: TzvlTreeView;
    pcPages: TzvlPageControl;
    tsFirst: TzvlTabSheet;
    ggSpeed: TzvlGauge;
    eiCount: TzvlEditInteger;
    efRate: TzvlEditFloat;
    ecPrice: TzvlEditCurrency;
    seSteps: TzvlSpinEdit;
    sfZoom: TzvlSpinEditFloat;
    feFile: TzvlFileNameEdit;
    deDir: TzvlDirectoryEdit;
    fnFont: TzvlFontEdit;
    ebFind: TzvlEditButton;
    cwHue: TzvlColorWheel;
    vbLight: TzvlValueBar;
    spMid: TzvlSplitter;
    hlHome: TzvlHyperlink;
    tgOn: TzvlToggle;
    hxView: TzvlHexView;
    hxPanel: TzvlHexPanel;
    myGauge: TMyGauge;
    {@LMX_HEAD_END: AllForm}
  public
    procedure AfterCreate; override;
  end;

implementation

procedure TAllForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: AllForm}
  name := 'AllForm';
  SETPOSITION(100,100 ,  640,480);
  WindowTitle:='All of them';
  IconName := '';
  backgroundcolor := $80000001;

  lblTitle := TzvlLabel.Create(self);
  WITH lblTitle DO
  BEGIN
    Name := 'lblTitle';
    SetPosition(8, 8, 200, 20);
    text := 'Every class';
    WrapText := true;
  END;

  edtName := tzvledit.create(SELF);
  with edtName do
  begin
      Name:='edtName';
    SetPosition(8, 32, 200, 24);
    Text := 'it''s';
    PasswordMode := TRUE;
  end;

  memNotes := TzvlMemo.Create(Self);
  with memNotes do
  begin
    Name := 'memNotes';
    SetPosition(8, 60, 200, 80);
    Lines.Add('first');
    Lines.add( 'second' );
  end;

  btnOk := TzvlButton.Create(self);
  with btnOk do
  begin
    Name := 'btnOk';
    SetPosition(8, 150, 80, 24);
    Text := 'OK';
    ModalResult := mrOK;
  end;

  chkOne := TzvlCheckBox.Create(self);
  with chkOne do
  begin
    Name := 'chkOne';
    SetPosition(8, 180, 120, 20);
    Checked := True;
  end;

  rbA := TzvlRadioButton.Create(self);
  with rbA do
  begin
    Name := 'rbA';
    SetPosition(8, 204, 120, 20);
    GroupIndex := 2;
  end;

  cbPick := TzvlComboBox.Create(self);
  with cbPick do
  begin
    Name := 'cbPick';
    SetPosition(8, 228, 120, 24);
    Items.Add('a');
    FocusItem := 0;
  end;

  calDay := TzvlCalendarCombo.Create(self);
  with calDay do
  begin
    Name := 'calDay';
    SetPosition(8, 256, 120, 24);
    DateFormat := 'yyyy-mm-dd';
  end;

  calDue := TzvlCalendarCheckCombo.Create(self);
  with calDue do
  begin
    Name := 'calDue';
    SetPosition(8, 284, 120, 24);
  end;

  lstItems := TzvlListBox.Create(self);
  with lstItems do
  begin
    Name := 'lstItems';
    SetPosition(220, 8, 120, 80);
    Items.Add('x');
  end;

  clbColors := TzvlColorListBox.Create(self);
  with clbColors do
  begin
    Name := 'clbColors';
    SetPosition(220, 92, 120, 80);
  end;

  grdData := TzvlStringGrid.Create(self);
  with grdData do
  begin
    Name := 'grdData';
    SetPosition(220, 176, 200, 100);
    RowCount := 3;
  end;

  pnlMain := TzvlPanel.Create(self);
  with pnlMain do
  begin
    Name := 'pnlMain';
    SetPosition(350, 8, 200, 100);
    Anchors := [anLeft,anRight,anTop];
    Text := '';
  end;

  bvlLine := TzvlBevel.Create(pnlMain);
  with bvlLine do
  begin
    Name := 'bvlLine';
    SetPosition(4, 4, 100, 4);
    Shape := bsTopLine;
  end;

  grpBox := TzvlGroupBox.Create(pnlMain);
  with grpBox do
  begin
    Name := 'grpBox';
    SetPosition(4, 12, 150, 60);
    Text := 'Group';
  end;

  pbWork := TzvlProgressBar.Create(self);
  with pbWork do
  begin
    Name := 'pbWork';
    SetPosition(350, 112, 200, 20);
    Position := 40;
  end;

  tbLevel := TzvlTrackBar.Create(self);
  with tbLevel do
  begin
    Name := 'tbLevel';
    SetPosition(350, 136, 200, 30);
  end;

  lvFiles := TzvlListView.Create(self);
  with lvFiles do
  begin
    Name := 'lvFiles';
    SetPosition(350, 170, 200, 60);
    MultiSelect := True;
  end;

  tvTree := TzvlTreeView.Create(self);
  with tvTree do
  begin
    Name := 'tvTree';
    SetPosition(350, 234, 200, 60);
  end;

  pcPages := TzvlPageControl.Create(self);
  with pcPages do
  begin
    Name := 'pcPages';
    SetPosition(8, 320, 300, 120);
  end;

  tsFirst := TzvlTabSheet.Create(pcPages);
  with tsFirst do
  begin
    Name := 'tsFirst';
    SetPosition(3, 24, 294, 93);
    Text := 'First';
  end;

  ggSpeed := TzvlGauge.Create(tsFirst);
  with ggSpeed do
  begin
    Name := 'ggSpeed';
    SetPosition(4, 4, 60, 60);
    Kind := gkDial;
    Progress := 30;
  end;

  eiCount := TzvlEditInteger.Create(self);
  with eiCount do
  begin
    Name := 'eiCount';
    SetPosition(320, 320, 80, 24);
    ShowThousand := True;
  end;

  efRate := TzvlEditFloat.Create(self);
  with efRate do
  begin
    Name := 'efRate';
    SetPosition(320, 348, 80, 24);
    Decimals := 3;
  end;

  ecPrice := TzvlEditCurrency.Create(self);
  with ecPrice do
  begin
    Name := 'ecPrice';
    SetPosition(320, 376, 80, 24);
  end;

  seSteps := TzvlSpinEdit.Create(self);
  with seSteps do
  begin
    Name := 'seSteps';
    SetPosition(410, 320, 80, 24);
    MaxValue := 50;
  end;

  sfZoom := TzvlSpinEditFloat.Create(self);
  with sfZoom do
  begin
    Name := 'sfZoom';
    SetPosition(410, 348, 80, 24);
  end;

  feFile := TzvlFileNameEdit.Create(self);
  with feFile do
  begin
    Name := 'feFile';
    SetPosition(500, 320, 120, 24);
    Filter := 'Pascal|*.pas';
  end;

  deDir := TzvlDirectoryEdit.Create(self);
  with deDir do
  begin
    Name := 'deDir';
    SetPosition(500, 348, 120, 24);
  end;

  fnFont := TzvlFontEdit.Create(self);
  with fnFont do
  begin
    Name := 'fnFont';
    SetPosition(500, 376, 120, 24);
  end;

  ebFind := TzvlEditButton.Create(self);
  with ebFind do
  begin
    Name := 'ebFind';
    SetPosition(500, 404, 120, 24);
  end;

  cwHue := TzvlColorWheel.Create(self);
  with cwHue do
  begin
    Name := 'cwHue';
    SetPosition(560, 8, 60, 60);
  end;

  vbLight := TzvlValueBar.Create(self);
  with vbLight do
  begin
    Name := 'vbLight';
    SetPosition(560, 72, 20, 60);
  end;

  spMid := TzvlSplitter.Create(self);
  with spMid do
  begin
    Name := 'spMid';
    SetPosition(590, 72, 4, 60);
  end;

  hlHome := TzvlHyperlink.Create(self);
  with hlHome do
  begin
    Name := 'hlHome';
    SetPosition(560, 140, 80, 20);
    URL := 'https://example.org/';
  end;

  tgOn := TzvlToggle.Create(self);
  with tgOn do
  begin
    Name := 'tgOn';
    SetPosition(560, 164, 60, 20);
  end;

  hxView := TzvlHexView.Create(self);
  with hxView do
  begin
    Name := 'hxView';
    SetPosition(560, 188, 60, 60);
  end;

  hxPanel := TzvlHexPanel.Create(self);
  with hxPanel do
  begin
    Name := 'hxPanel';
    SetPosition(560, 252, 60, 60);
    HexView := hxView;
  end;

  myGauge := TMyGauge.Create(self);
  with myGauge do
  begin
    Name := 'myGauge';
    SetPosition(560, 316, 40, 40);
  end;

  {@LMX_BODY_END: AllForm}
end;

end.
