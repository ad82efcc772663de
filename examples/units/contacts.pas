program contacts;

{$mode objfpc}{$H+}

uses
  {$IFDEF UNIX}
  cthreads,
  {$ENDIF}
  SysUtils, Classes, zvl_base, zvl_main,
  {%units 'Auto-generated GUI code'}
  zvl_form, zvl_label, zvl_edit, zvl_memo, zvl_checkbox, zvl_radiobutton, zvl_combobox, zvl_listbox, zvl_grid, zvl_panel, zvl_progressbar, zvl_trackbar, zvl_hyperlink, zvl_button, zvl_spinedit, zvl_popupcalendar, zvl_editbtn, zvl_tree, zvl_listview, zvl_gauge, zvl_colorwheel, zvl_toggle
  {%endunits}
  ;

type

  TMainForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: MainForm}
    lblName: TzvlLabel;
    edtName: TzvlEdit;
    lblNotes: TzvlLabel;
    memNotes: TzvlMemo;
    chkFavourite: TzvlCheckBox;
    rbHome: TzvlRadioButton;
    rbWork: TzvlRadioButton;
    cbGroup: TzvlComboBox;
    lstContacts: TzvlListBox;
    grdPhones: TzvlStringGrid;
    pnlStatus: TzvlPanel;
    bvlLine: TzvlBevel;
    barProgress: TzvlProgressBar;
    trkZoom: TzvlTrackBar;
    lnkHome: TzvlHyperlink;
    btnEdit: TzvlButton;
    btnClose: TzvlButton;
    {@LMX_HEAD_END: MainForm}
  public
    procedure AfterCreate; override;
  end;

  TEntryForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: EntryForm}
    grpDetails: TzvlGroupBox;
    edtAge: TzvlEditInteger;
    edtHeight: TzvlEditFloat;
    edtFee: TzvlEditCurrency;
    spnCount: TzvlSpinEdit;
    calBirthday: TzvlCalendarCombo;
    fnePhoto: TzvlFileNameEdit;
    dirArchive: TzvlDirectoryEdit;
    fntLabel: TzvlFontEdit;
    tvGroups: TzvlTreeView;
    lvHistory: TzvlListView;
    gauScore: TzvlGauge;
    whlColour: TzvlColorWheel;
    barBrightness: TzvlValueBar;
    clbColours: TzvlColorListBox;
    tglActive: TzvlToggle;
    btnOK: TzvlButton;
    btnCancel: TzvlButton;
    {@LMX_HEAD_END: EntryForm}
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

{@LMX_NEWFORM_IMPL}

procedure TMainForm.AfterCreate;
begin
  {%region 'Auto-generated GUI code' -fold}
  {@LMX_BODY_BEGIN: MainForm}
  Name := 'MainForm';
  SetPosition(200, 150, 496, 432);
  WindowTitle := 'Contacts';
  IconName := '';
  BackGroundColor := $80000001;

  lblName := TzvlLabel.Create(self);
  with lblName do
  begin
    Name := 'lblName';
    SetPosition(16, 16, 80, 19);
    Text := 'Name:';
  end;

  edtName := TzvlEdit.Create(self);
  with edtName do
  begin
    Name := 'edtName';
    SetPosition(100, 12, 200, 24);
    Text := '';
  end;

  lblNotes := TzvlLabel.Create(self);
  with lblNotes do
  begin
    Name := 'lblNotes';
    SetPosition(16, 48, 80, 19);
    Text := 'Notes:';
  end;

  memNotes := TzvlMemo.Create(self);
  with memNotes do
  begin
    Name := 'memNotes';
    SetPosition(100, 44, 200, 80);
  end;

  chkFavourite := TzvlCheckBox.Create(self);
  with chkFavourite do
  begin
    Name := 'chkFavourite';
    SetPosition(16, 136, 120, 20);
    Text := 'Favourite';
  end;

  rbHome := TzvlRadioButton.Create(self);
  with rbHome do
  begin
    Name := 'rbHome';
    SetPosition(150, 136, 70, 20);
    Text := 'Home';
  end;

  rbWork := TzvlRadioButton.Create(self);
  with rbWork do
  begin
    Name := 'rbWork';
    SetPosition(230, 136, 70, 20);
    Text := 'Work';
  end;

  cbGroup := TzvlComboBox.Create(self);
  with cbGroup do
  begin
    Name := 'cbGroup';
    SetPosition(100, 168, 200, 24);
  end;

  lstContacts := TzvlListBox.Create(self);
  with lstContacts do
  begin
    Name := 'lstContacts';
    SetPosition(320, 12, 160, 180);
  end;

  grdPhones := TzvlStringGrid.Create(self);
  with grdPhones do
  begin
    Name := 'grdPhones';
    SetPosition(16, 204, 464, 100);
  end;

  pnlStatus := TzvlPanel.Create(self);
  with pnlStatus do
  begin
    Name := 'pnlStatus';
    SetPosition(16, 316, 464, 24);
  end;

  bvlLine := TzvlBevel.Create(self);
  with bvlLine do
  begin
    Name := 'bvlLine';
    SetPosition(16, 348, 464, 4);
  end;

  barProgress := TzvlProgressBar.Create(self);
  with barProgress do
  begin
    Name := 'barProgress';
    SetPosition(16, 360, 200, 20);
  end;

  trkZoom := TzvlTrackBar.Create(self);
  with trkZoom do
  begin
    Name := 'trkZoom';
    SetPosition(232, 356, 120, 28);
  end;

  lnkHome := TzvlHyperlink.Create(self);
  with lnkHome do
  begin
    Name := 'lnkHome';
    SetPosition(368, 360, 112, 19);
  end;

  btnEdit := TzvlButton.Create(self);
  with btnEdit do
  begin
    Name := 'btnEdit';
    SetPosition(300, 396, 85, 24);
    Text := 'Edit...';
  end;

  btnClose := TzvlButton.Create(self);
  with btnClose do
  begin
    Name := 'btnClose';
    SetPosition(395, 396, 85, 24);
    Text := 'Close';
  end;

  {@LMX_BODY_END: MainForm}
  {%endregion}
end;

procedure TEntryForm.AfterCreate;
begin
  {%region 'Auto-generated GUI code' -fold}
  {@LMX_BODY_BEGIN: EntryForm}
  Name := 'EntryForm';
  SetPosition(260, 210, 496, 352);
  WindowTitle := 'Contact details';
  IconName := '';
  BackGroundColor := $80000001;

  grpDetails := TzvlGroupBox.Create(self);
  with grpDetails do
  begin
    Name := 'grpDetails';
    SetPosition(12, 8, 296, 120);
  end;

  edtAge := TzvlEditInteger.Create(self);
  with edtAge do
  begin
    Name := 'edtAge';
    SetPosition(24, 32, 80, 24);
  end;

  edtHeight := TzvlEditFloat.Create(self);
  with edtHeight do
  begin
    Name := 'edtHeight';
    SetPosition(120, 32, 80, 24);
  end;

  edtFee := TzvlEditCurrency.Create(self);
  with edtFee do
  begin
    Name := 'edtFee';
    SetPosition(216, 32, 80, 24);
  end;

  spnCount := TzvlSpinEdit.Create(self);
  with spnCount do
  begin
    Name := 'spnCount';
    SetPosition(24, 68, 80, 24);
  end;

  calBirthday := TzvlCalendarCombo.Create(self);
  with calBirthday do
  begin
    Name := 'calBirthday';
    SetPosition(120, 68, 176, 24);
  end;

  fnePhoto := TzvlFileNameEdit.Create(self);
  with fnePhoto do
  begin
    Name := 'fnePhoto';
    SetPosition(12, 140, 296, 24);
  end;

  dirArchive := TzvlDirectoryEdit.Create(self);
  with dirArchive do
  begin
    Name := 'dirArchive';
    SetPosition(12, 172, 296, 24);
  end;

  fntLabel := TzvlFontEdit.Create(self);
  with fntLabel do
  begin
    Name := 'fntLabel';
    SetPosition(12, 204, 296, 24);
  end;

  tvGroups := TzvlTreeView.Create(self);
  with tvGroups do
  begin
    Name := 'tvGroups';
    SetPosition(320, 8, 160, 188);
  end;

  lvHistory := TzvlListView.Create(self);
  with lvHistory do
  begin
    Name := 'lvHistory';
    SetPosition(320, 204, 160, 100);
  end;

  gauScore := TzvlGauge.Create(self);
  with gauScore do
  begin
    Name := 'gauScore';
    SetPosition(12, 240, 90, 64);
  end;

  whlColour := TzvlColorWheel.Create(self);
  with whlColour do
  begin
    Name := 'whlColour';
    SetPosition(112, 240, 90, 64);
  end;

  barBrightness := TzvlValueBar.Create(self);
  with barBrightness do
  begin
    Name := 'barBrightness';
    SetPosition(208, 240, 24, 64);
  end;

  clbColours := TzvlColorListBox.Create(self);
  with clbColours do
  begin
    Name := 'clbColours';
    SetPosition(240, 240, 68, 64);
  end;

  tglActive := TzvlToggle.Create(self);
  with tglActive do
  begin
    Name := 'tglActive';
    SetPosition(12, 316, 90, 20);
  end;

  btnOK := TzvlButton.Create(self);
  with btnOK do
  begin
    Name := 'btnOK';
    SetPosition(300, 316, 85, 24);
    Text := 'OK';
  end;

  btnCancel := TzvlButton.Create(self);
  with btnCancel do
  begin
    Name := 'btnCancel';
    SetPosition(395, 316, 85, 24);
    Text := 'Cancel';
  end;

  {@LMX_BODY_END: EntryForm}
  {%endregion}
end;

procedure MainProc;
var
  Main: TMainForm;
  Entry: TEntryForm;
begin
  Main := TMainForm.Create(nil);
  Entry := TEntryForm.Create(nil);
  try
    Main.AfterCreate;
    Entry.AfterCreate;
  finally
    Entry.Free;
    Main.Free;
  end;
end;

begin
  MainProc;
end.
