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
    ParentShowHint: Boolean;
    Hint: string;
    Focusable: Boolean;
    Enabled: Boolean;
    Left, Top, Width, Height: Integer;
    BackgroundColor: TzvlColor;
    TextColor: TzvlColor;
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
  public
    Align: TAlign;
    Alignment: TAlignment;
    FontDesc: string;
    Layout: TLayout;
    Text: string;
    WrapText: Boolean;
  end;

  TzvlEdit = class(TzvlWidget)
  public
    Align: TAlign;
    AutoSelect: Boolean;
    AutoSize: Boolean;
    BorderStyle: TzvlEditBorderStyle;
    ExtraHint: string;
    FontDesc: string;
    IgnoreMouseCursor: Boolean;
    PasswordMode: Boolean;
    TabOrder: LongInt;
    Text: string;
  end;

  TzvlMemo = class(TzvlWidget)
  public
    Align: TAlign;
    BorderStyle: TzvlEditBorderStyle;
    FontDesc: string;
    Lines: TStringList;
    TabOrder: LongInt;
  end;

  TzvlButton = class(TzvlWidget)
  public
    Align: TAlign;
    Text: string;
    AllowAllUp: Boolean;
    Down: Boolean;
    Embedded: Boolean;
    Flat: Boolean;
    FontDesc: string;
    GroupIndex: LongInt;
    ImageLayout: TImageLayout;
    ImageMargin: LongInt;
    ImageName: string;
    ImageSpacing: LongInt;
    ModalResult: TzvlModalResult;
    ShowImage: Boolean;
    TabOrder: LongInt;
  end;

  TzvlCheckBox = class(TzvlWidget)
  public
    Align: TAlign;
    BoxLayout: TBoxLayout;
    Checked: Boolean;
    FontDesc: string;
    TabOrder: LongInt;
    Text: string;
  end;

  TzvlRadioButton = class(TzvlWidget)
  public
    Align: TAlign;
    BoxLayout: TBoxLayout;
    Checked: Boolean;
    FontDesc: string;
    GroupIndex: LongInt;
    TabOrder: LongInt;
    Text: string;
  end;

  TzvlComboBox = class(TzvlWidget)
  public
    Align: TAlign;
    AutoSize: Boolean;
    DropDownCount: LongInt;
    ExtraHint: string;
    FontDesc: string;
    Items: TStringList;
    FocusItem: LongInt;
    Margin: LongInt;
    TabOrder: LongInt;
  end;

  TzvlCalendarCombo = class(TzvlWidget)
  public
    Align: TAlign;
    DateFormat: string;
    DayColor: TzvlColor;
    FontDesc: string;
    HolidayColor: TzvlColor;
    SelectedColor: TzvlColor;
    SingleClickSelect: Boolean;
    TabOrder: LongInt;
    WeekStartDay: LongInt;
  end;

  TzvlCalendarCheckCombo = class(TzvlWidget)
  public
    Align: TAlign;
    Checked: Boolean;
    DateFormat: string;
    DayColor: TzvlColor;
    FontDesc: string;
    HolidayColor: TzvlColor;
    SelectedColor: TzvlColor;
    SingleClickSelect: Boolean;
    TabOrder: LongInt;
    WeekStartDay: LongInt;
  end;

  TzvlListBox = class(TzvlWidget)
  public
    Align: TAlign;
    AutoHeight: Boolean;
    DragToReorder: Boolean;
    FontDesc: string;
    HotTrack: Boolean;
    Items: TStringList;
    PopupFrame: Boolean;
    TabOrder: LongInt;
  end;

  TzvlColorListBox = class(TzvlWidget)
  public
    Align: TAlign;
    AutoHeight: Boolean;
    Color: TzvlColor;
    ColorPalette: TzvlColorPalette;
    DragToReorder: Boolean;
    FontDesc: string;
    HotTrack: Boolean;
    PopupFrame: Boolean;
    ShowColorNames: Boolean;
    TabOrder: LongInt;
  end;

  TzvlStringGrid = class(TzvlWidget)
  public
    Align: TAlign;
    AlternateBGColor: TzvlColor;
    BorderStyle: TzvlEditBorderStyle;
    FontDesc: string;
    HeaderFontDesc: string;
    RowCount: LongInt;
    RowSelect: Boolean;
    ScrollbarStyle: TzvlScrollStyle;
    ShowGrid: Boolean;
    ShowHeader: Boolean;
    TabOrder: LongInt;
    procedure AddColumn(const ATitle: string; AWidth: LongInt; AAlignment: TAlignment);
  end;

  TzvlPanel = class(TzvlWidget)
  public
    Align: TAlign;
    Alignment: TAlignment;
    BorderStyle: TPanelBorder;
    FontDesc: string;
    Layout: TLayout;
    LineSpace: LongInt;
    Margin: LongInt;
    ParentBackgroundColor: Boolean;
    Style: TPanelStyle;
    Text: string;
    WrapText: Boolean;
  end;

  TzvlBevel = class(TzvlWidget)
  public
    Align: TAlign;
    BorderStyle: TPanelBorder;
    ParentBackgroundColor: Boolean;
    Shape: TPanelShape;
    Style: TPanelStyle;
  end;

  TzvlGroupBox = class(TzvlWidget)
  public
    Align: TAlign;
    Alignment: TAlignment;
    BorderStyle: TPanelBorder;
    FontDesc: string;
    Margin: LongInt;
    Style: TPanelStyle;
    Text: string;
  end;

  TzvlProgressBar = class(TzvlWidget)
  public
    Align: TAlign;
    Max: LongInt;
    Min: LongInt;
    Position: LongInt;
    ShowCaption: Boolean;
  end;

  TzvlTrackBar = class(TzvlWidget)
  public
    Align: TAlign;
    Max: LongInt;
    Min: LongInt;
    Orientation: TOrientation;
    Position: LongInt;
    ShowPosition: Boolean;
    SliderLength: LongInt;
    TabOrder: LongInt;
  end;

  TzvlListView = class(TzvlWidget)
  public
    Align: TAlign;
    MultiSelect: Boolean;
    ShowHeaders: Boolean;
    TabOrder: LongInt;
  end;

  TzvlTreeView = class(TzvlWidget)
  public
    Align: TAlign;
    DefaultColumnWidth: Word;
    FontDesc: string;
    ScrollWheelDelta: LongInt;
    ShowColumns: Boolean;
    ShowImages: Boolean;
    TabOrder: LongInt;
    TreeLineColor: TzvlColor;
    TreeLineStyle: TzvlLineStyle;
  end;

  TzvlPageControl = class(TzvlWidget)
  public
    ActivePageIndex: LongInt;
    Align: TAlign;
    FixedTabWidth: LongInt;
    SortPages: Boolean;
    Style: TzvlTabStyle;
    TabOrder: LongInt;
    TabPosition: TzvlTabPosition;
  end;

  TzvlTabSheet = class(TzvlWidget)
  public
    Text: string;
  end;

  TzvlGauge = class(TzvlWidget)
  public
    Align: TAlign;
    Color: TzvlColor;
    FirstColor: TzvlColor;
    Kind: TGaugeKind;
    MaxValue: LongInt;
    MinValue: LongInt;
    Progress: LongInt;
    SecondColor: TzvlColor;
    ShowText: Boolean;
  end;

  TzvlEditInteger = class(TzvlWidget)
  public
    Align: TAlign;
    FontDesc: string;
    MaxValue: LongInt;
    MinValue: LongInt;
    NegativeColor: TzvlColor;
    ReadOnly: Boolean;
    ShowThousand: Boolean;
    TabOrder: LongInt;
    Value: LongInt;
  end;

  TzvlEditFloat = class(TzvlWidget)
  public
    Align: TAlign;
    Decimals: LongInt;
    FixedDecimals: LongInt;
    FontDesc: string;
    MaxValue: Extended;
    MinValue: Extended;
    NegativeColor: TzvlColor;
    ReadOnly: Boolean;
    ShowThousand: Boolean;
    TabOrder: LongInt;
    Value: Extended;
  end;

  TzvlEditCurrency = class(TzvlWidget)
  public
    Align: TAlign;
    Decimals: LongInt;
    FontDesc: string;
    NegativeColor: TzvlColor;
    ReadOnly: Boolean;
    ShowThousand: Boolean;
    TabOrder: LongInt;
    Value: Currency;
  end;

  TzvlSpinEdit = class(TzvlWidget)
  public
    ButtonWidth: LongInt;
    FontDesc: string;
    Increment: LongInt;
    LargeIncrement: LongInt;
    MaxValue: LongInt;
    MinValue: LongInt;
    TabOrder: LongInt;
    Value: LongInt;
  end;

  TzvlSpinEditFloat = class(TzvlWidget)
  public
    ButtonWidth: LongInt;
    Decimals: LongInt;
    FixedDecimals: LongInt;
    FontDesc: string;
    Increment: Extended;
    LargeIncrement: Extended;
    TabOrder: LongInt;
    MaxValue: Extended;
    MinValue: Extended;
    Value: Extended;
  end;

  TzvlFileNameEdit = class(TzvlWidget)
  public
    Align: TAlign;
    ExtraHint: string;
    FileName: string;
    Filter: string;
    InitialDir: string;
    TabOrder: LongInt;
  end;

  TzvlDirectoryEdit = class(TzvlWidget)
  public
    Align: TAlign;
    Directory: string;
    ExtraHint: string;
    RootDirectory: string;
    TabOrder: LongInt;
  end;

  TzvlFontEdit = class(TzvlWidget)
  public
    Align: TAlign;
    ExtraHint: string;
    FontDesc: string;
    TabOrder: LongInt;
  end;

  TzvlEditButton = class(TzvlWidget)
  public
    Align: TAlign;
    ExtraHint: string;
    TabOrder: LongInt;
    Text: string;
  end;

  TzvlColorWheel = class(TzvlWidget)
  public
    Align: TAlign;
    CursorSize: LongInt;
    MarginWidth: LongInt;
    WhiteAreaPercent: LongInt;
  end;

  TzvlValueBar = class(TzvlWidget)
  public
    Align: TAlign;
    CursorHeight: LongInt;
    MarginWidth: LongInt;
    Value: Double;
  end;

  TzvlSplitter = class(TzvlWidget)
  public
    Align: TAlign;
    ColorGrabBar: TzvlColor;
    AutoSnap: Boolean;
  end;

  TzvlHyperlink = class(TzvlWidget)
  public
    Align: TAlign;
    Alignment: TAlignment;
    FontDesc: string;
    HotTrackColor: TzvlColor;
    HotTrackFont: string;
    Layout: TLayout;
    Text: string;
    URL: string;
    WrapText: Boolean;
  end;

  TzvlToggle = class(TzvlWidget)
  public
    Align: TAlign;
    Checked: Boolean;
    CheckedCaption: string;
    CheckedColor: TzvlColor;
    CheckedTextColor: TzvlColor;
    FontDesc: string;
    TabOrder: LongInt;
    Text: string;
    ToggleWidth: LongInt;
    UnCheckedCaption: string;
    UnCheckedColor: TzvlColor;
    UnCheckedTextColor: TzvlColor;
    UseAnimation: Boolean;
  end;

  TzvlHexView = class(TzvlWidget)
  public
    Align: TAlign;
    TabOrder: LongInt;
    OwnsStream: Boolean;
  end;

  TzvlHexPanel = class(TzvlWidget)
  public
    Align: TAlign;
    TabOrder: LongInt;
    HexView: TComponent;
  end;

implementation

procedure TzvlStringGrid.AddColumn(const ATitle: string; AWidth: LongInt; AAlignment: TAlignment);
begin
end;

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
