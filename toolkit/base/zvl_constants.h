// zvl_constants: the toolkit's translatable texts. Read them at each use:
// catalogues replace their values at start-up.
#pragma once

#include "rtl_resstr.h"

// Key names
extern TResourceString rsKeyCtrl, rsKeyAlt, rsKeyShift, rsKeyMeta;
extern TResourceString rsKeyBksp, rsKeyTab, rsKeyEnter, rsKeyEsc, rsKeySpace, rsKeyDel, rsKeyIns;
extern TResourceString rsKeyUp, rsKeyDown, rsKeyLeft, rsKeyRight, rsKeyPgUp, rsKeyPgDn, rsKeyHome, rsKeyEnd;

// Month and day names of the date formats, and the Boolean texts
extern TResourceString rsShortJan, rsShortFeb, rsShortMar, rsShortApr, rsShortMay, rsShortJun;
extern TResourceString rsShortJul, rsShortAug, rsShortSep, rsShortOct, rsShortNov, rsShortDec;
extern TResourceString rsLongJan, rsLongFeb, rsLongMar, rsLongApr, rsLongMay, rsLongJun;
extern TResourceString rsLongJul, rsLongAug, rsLongSep, rsLongOct, rsLongNov, rsLongDec;
extern TResourceString rsShortSun, rsShortMon, rsShortTue, rsShortWed, rsShortThu, rsShortFri, rsShortSat;
extern TResourceString rsLongSun, rsLongMon, rsLongTue, rsLongWed, rsLongThu, rsLongFri, rsLongSat;
extern TResourceString rsTrue, rsFalse;

// Message windows: titles, and the title of the dialog that shows an
// exception the main loop caught
extern TResourceString rsMessage, rsAbout, rsWarning, rsError, rsConfirmation, rsErrUnexpected;

// Message dialog buttons
extern TResourceString rsOK, rsCancel, rsYes, rsNo, rsAbort, rsRetry, rsIgnore, rsAll, rsNoToAll, rsYesToAll;
extern TResourceString rsHelp, rsClose;

// File list columns
extern TResourceString rsName, rsSize, rsFileModifiedTime, rsFileRights, rsFileOwner, rsFileGroup, rsFileAttributes;

// Context menus of the text widgets
extern TResourceString rsCut, rsCopy, rsPaste, rsDelete, rsInsertFromCharacterMap;

// Popup calendar
extern TResourceString rsToday;

// The file dialog, its bookmarks and the directory dialogs
extern TResourceString rsFileSelection, rsOpenAFile, rsSaveAFile, rsOpen, rsSave, rsAllFiles, rsFileName, rsFileType;
extern TResourceString rsGoToParentDirectory, rsCreateDirectory, rsShowHidden, rsGoToHomeDirectory, rsBookmarks;
extern TResourceString rsErrCouldNotOpenDir, rsAddCurrentDirectory, rsConfigureBookmarks;
extern TResourceString rsMoveUp, rsMoveDown, rsChangeTitle, rsDirectory;
extern TResourceString rsEnterNewDirectory, rsSelectADirectory;

// The character map
extern TResourceString rsCharacterMap, rsTextToInsert;
