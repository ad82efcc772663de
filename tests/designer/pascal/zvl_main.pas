// Declarations of the toolkit classes that generated form code names, with
// the properties it assigns, so that units compile in tests. No behaviour.
unit zvl_main;

{$mode objfpc}{$H+}

interface

uses
  Classes;

type
  TzvlColor = LongWord;
  TAnchor = (anLeft, anRight, anTop, anBottom);
  TAnchors = set of TAnchor;
  TWindowPosition = (wpUser, wpAuto, wpScreenCenter, wpOneThirdDown);
  TAlign = (alNone, alTop, alBottom, alLeft, alRight, alClient);
  TAlignment = (taLeftJustify, taRightJustify, taCenter);
  TLayout = (tlTop, tlCenter, tlBottom);
  TzvlEditBorderStyle = (ebsNone, ebsDefault, ebsSingle);
  TImageLayout = (ilImageLeft, ilImageTop, ilImageRight, ilImageBottom);
  TzvlModalResult = (mrNone, mrOK, mrCancel, mrYes, mrNo, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrHelp);
  TBoxLayout = (tbLeftBox, tbRightBox);
  TzvlColorPalette = (cpStandardColors, cpSystemColors, cpWebColors, cpUserDefined);
  TzvlScrollStyle = (ssNone, ssHorizontal, ssVertical, ssAutoBoth, ssHorizVisible, ssVertiVisible, ssBothVisible);
  TPanelBorder = (bsSingle, bsDouble);
  TPanelStyle = (bsLowered, bsRaised, bsFlat);
  TPanelShape = (bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer, bsVerDivider);
  TOrientation = (orVertical, orHorizontal);
  TzvlLineStyle = (lsSolid, lsDash, lsDot, lsDashDot, lsDashDotDot);
  TzvlTabStyle = (tsTabs, tsButtons, tsFlatButtons);
  TzvlTabPosition = (tpTop, tpBottom, tpLeft, tpRight, tpNone);
  TGaugeKind = (gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle, gkDial);

  TzvlWidget = class(TComponent)
  public
    Anchors: TAnchors;
    Visible: Boolean;
    ShowHint: Boolean;
    Hint: string;
    Focusable: Boolean;
    Align: TAlign;
    Alignment: TAlignment;
    BackgroundColor: TzvlColor;
    Enabled: Boolean;
    FontDesc: string;
    Layout: TLayout;
    ParentShowHint: Boolean;
    Text: string;
    TextColor: TzvlColor;
    WrapText: Boolean;
    AutoSelect: Boolean;
    AutoSize: Boolean;
    ExtraHint: string;
    IgnoreMouseCursor: Boolean;
    PasswordMode: Boolean;
    TabOrder: LongInt;
    Lines: TStringList;
    AllowAllUp: Boolean;
    Down: Boolean;
    Embedded: Boolean;
    Flat: Boolean;
    GroupIndex: LongInt;
    ImageLayout: TImageLayout;
    ImageMargin: LongInt;
    ImageName: string;
    ImageSpacing: LongInt;
    ModalResult: TzvlModalResult;
    ShowImage: Boolean;
    BoxLayout: TBoxLayout;
    Checked: Boolean;
    DropDownCount: LongInt;
    Items: TStringList;
    FocusItem: LongInt;
    Margin: LongInt;
    DateFormat: string;
    DayColor: TzvlColor;
    HolidayColor: TzvlColor;
    SelectedColor: TzvlColor;
    SingleClickSelect: Boolean;
    WeekStartDay: LongInt;
    AutoHeight: Boolean;
    DragToReorder: Boolean;
    HotTrack: Boolean;
    PopupFrame: Boolean;
    Color: TzvlColor;
    ColorPalette: TzvlColorPalette;
    ShowColorNames: Boolean;
    AlternateBGColor: TzvlColor;
    HeaderFontDesc: string;
    RowCount: LongInt;
    RowSelect: Boolean;
    ScrollbarStyle: TzvlScrollStyle;
    ShowGrid: Boolean;
    ShowHeader: Boolean;
    LineSpace: LongInt;
    ParentBackgroundColor: Boolean;
    Shape: TPanelShape;
    Max: LongInt;
    Min: LongInt;
    Position: LongInt;
    ShowCaption: Boolean;
    Orientation: TOrientation;
    ShowPosition: Boolean;
    SliderLength: LongInt;
    MultiSelect: Boolean;
    ShowHeaders: Boolean;
    DefaultColumnWidth: Word;
    ScrollWheelDelta: LongInt;
    ShowColumns: Boolean;
    ShowImages: Boolean;
    TreeLineColor: TzvlColor;
    TreeLineStyle: TzvlLineStyle;
    ActivePageIndex: LongInt;
    FixedTabWidth: LongInt;
    SortPages: Boolean;
    TabPosition: TzvlTabPosition;
    FirstColor: TzvlColor;
    Kind: TGaugeKind;
    Progress: LongInt;
    SecondColor: TzvlColor;
    ShowText: Boolean;
    NegativeColor: TzvlColor;
    ReadOnly: Boolean;
    ShowThousand: Boolean;
    Decimals: LongInt;
    FixedDecimals: LongInt;
    ButtonWidth: LongInt;
    FileName: string;
    Filter: string;
    InitialDir: string;
    Directory: string;
    RootDirectory: string;
    CursorSize: LongInt;
    MarginWidth: LongInt;
    WhiteAreaPercent: LongInt;
    CursorHeight: LongInt;
    ColorGrabBar: TzvlColor;
    AutoSnap: Boolean;
    HotTrackColor: TzvlColor;
    HotTrackFont: string;
    URL: string;
    CheckedCaption: string;
    CheckedColor: TzvlColor;
    CheckedTextColor: TzvlColor;
    ToggleWidth: LongInt;
    UnCheckedCaption: string;
    UnCheckedColor: TzvlColor;
    UnCheckedTextColor: TzvlColor;
    UseAnimation: Boolean;
    OwnsStream: Boolean;
    HexView: TComponent;
    constructor Create(AOwner: TComponent); override;
    procedure SetPosition(ALeft, ATop, AWidth, AHeight: Integer);
    procedure SetFocus;
  end;

  TzvlForm = class(TzvlWidget)
  public
    WindowTitle: string;
    IconName: string;
    Sizeable: Boolean;
    FullScreen: Boolean;
    MinWidth: Integer;
    MaxWidth: Integer;
    MinHeight: Integer;
    MaxHeight: Integer;
    WindowPosition: TWindowPosition;
    procedure AfterCreate; virtual;
  end;

  TzvlLabel = class(TzvlWidget)
  end;

  TzvlEdit = class(TzvlWidget)
  public
    BorderStyle: TzvlEditBorderStyle;
  end;

  TzvlMemo = class(TzvlWidget)
  public
    BorderStyle: TzvlEditBorderStyle;
  end;

  TzvlButton = class(TzvlWidget)
  end;

  TzvlCheckBox = class(TzvlWidget)
  end;

  TzvlRadioButton = class(TzvlWidget)
  end;

  TzvlComboBox = class(TzvlWidget)
  end;

  TzvlCalendarCombo = class(TzvlWidget)
  end;

  TzvlCalendarCheckCombo = class(TzvlWidget)
  end;

  TzvlListBox = class(TzvlWidget)
  end;

  TzvlColorListBox = class(TzvlWidget)
  end;

  TzvlStringGrid = class(TzvlWidget)
  public
    BorderStyle: TzvlEditBorderStyle;
  end;

  TzvlPanel = class(TzvlWidget)
  public
    BorderStyle: TPanelBorder;
    Style: TPanelStyle;
  end;

  TzvlBevel = class(TzvlWidget)
  public
    BorderStyle: TPanelBorder;
    Style: TPanelStyle;
  end;

  TzvlGroupBox = class(TzvlWidget)
  public
    BorderStyle: TPanelBorder;
    Style: TPanelStyle;
  end;

  TzvlProgressBar = class(TzvlWidget)
  end;

  TzvlTrackBar = class(TzvlWidget)
  end;

  TzvlListView = class(TzvlWidget)
  end;

  TzvlTreeView = class(TzvlWidget)
  end;

  TzvlPageControl = class(TzvlWidget)
  public
    Style: TzvlTabStyle;
  end;

  TzvlTabSheet = class(TzvlWidget)
  end;

  TzvlGauge = class(TzvlWidget)
  public
    MaxValue: LongInt;
    MinValue: LongInt;
  end;

  TzvlEditInteger = class(TzvlWidget)
  public
    MaxValue: LongInt;
    MinValue: LongInt;
    Value: LongInt;
  end;

  TzvlEditFloat = class(TzvlWidget)
  public
    MaxValue: Extended;
    MinValue: Extended;
    Value: Extended;
  end;

  TzvlEditCurrency = class(TzvlWidget)
  public
    Value: Currency;
  end;

  TzvlSpinEdit = class(TzvlWidget)
  public
    Increment: LongInt;
    LargeIncrement: LongInt;
    MaxValue: LongInt;
    MinValue: LongInt;
    Value: LongInt;
  end;

  TzvlSpinEditFloat = class(TzvlWidget)
  public
    Increment: Extended;
    LargeIncrement: Extended;
    MaxValue: Extended;
    MinValue: Extended;
    Value: Extended;
  end;

  TzvlFileNameEdit = class(TzvlWidget)
  end;

  TzvlDirectoryEdit = class(TzvlWidget)
  end;

  TzvlFontEdit = class(TzvlWidget)
  end;

  TzvlEditButton = class(TzvlWidget)
  end;

  TzvlColorWheel = class(TzvlWidget)
  end;

  TzvlValueBar = class(TzvlWidget)
  public
    Value: Double;
  end;

  TzvlSplitter = class(TzvlWidget)
  end;

  TzvlHyperlink = class(TzvlWidget)
  end;

  TzvlToggle = class(TzvlWidget)
  end;

  TzvlHexView = class(TzvlWidget)
  end;

  TzvlHexPanel = class(TzvlWidget)
  end;

implementation

constructor TzvlWidget.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
end;

procedure TzvlWidget.SetPosition(ALeft, ATop, AWidth, AHeight: Integer);
begin
end;

procedure TzvlWidget.SetFocus;
begin
end;

procedure TzvlForm.AfterCreate;
begin
end;

end.
