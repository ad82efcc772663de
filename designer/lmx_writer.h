// lmx_writer: a designed form written back as the contents of its head and
// body blocks. The head holds one field per widget; the body positions the
// form, then creates and sets up each widget in list order. A property line
// that names a widget not yet created waits until that widget's block is
// written. Lines the designer does not understand are written at their place.
#pragma once

#include "lmx_formdesigner.h"
#include "lmx_formrename.h"

#include <string>
#include <vector>

struct TDeferredLine {
    TComponent* Reference; // the widget whose block must come first
    std::string Text;      // "Widget.Property := Target;"
};

std::string BuildHeadBlock(const TFormDesigner& ADesigner);
std::string BuildBodyBlock(const TFormDesigner& ADesigner);
class TLMXFile;
class TSourceFormDesigner;

// Takes what the writer makes of the design now as the unedited design's
// text. Called once the form read from source is shown and laid out, so
// the layout the toolkit gives it on showing counts as no edit.
void MarkUnedited(TSourceFormDesigner& ADesigner);

// Stores the form's head and body texts into AModel. A half not edited since
// the form was read from source goes back into its own block as it was read,
// or into a new block of a file that has none (a new file) with the same
// lines; any other half is written from the design. ABlockName is the name
// the form's blocks carry in AModel when the form has been renamed since:
// the blocks and the unit's code then follow the new name first. AWidgets
// are the form's widgets renamed since: their uses in the code follow them.
void PutFormDesign(TLMXFile& AModel, const TFormDesigner& ADesigner, const std::string& ABlockName = "",
                   const lmx::TNameChanges& AWidgets = {});

// The form now lives in a new file that PutFormDesign wrote: its blocks as
// read become the blocks as that file holds them, so that file's next save
// gives an unedited half back byte for byte.
void MoveToNewFile(TSourceFormDesigner& ADesigner);

// The lines inside one widget's with-block; ACreated and ADeferred are
// shared with the caller and updated.
std::string BuildWidgetText(const TFormDesigner& ADesigner, const TWidgetDesigner& ARecord,
                            const std::string& AIndent, std::vector<const TComponent*>& ACreated,
                            std::vector<TDeferredLine>& ADeferred);
// AText followed by the form's extra lines.
std::string BuildFormExtras(const TDesignedForm& AForm, const std::string& AText);
// The widget's extra lines, each starting with four spaces.
std::string BuildWidgetExtras(const TDesignedForm& AForm, const TzvlWidget& AWidget);
