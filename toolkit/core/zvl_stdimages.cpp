/*
 * Puts the toolkit's built-in pictures into an image registry. A fixed table pairs each registered
 * name with the name of a generated picture and says how its background is found;
 * RegisterStandardImages walks the table from top to bottom, and SourceOf finds the bytes for each
 * row. A new image needs both a table row and a generated picture of the name in its Source
 * column.
 */
#include "zvl_stdimages.h"

#include "zvl_image.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// One row of the table. The two names are separate, so one picture can serve several images and an
// image name can differ from its picture's in case.
struct TStandardImage {
    // The key the image is registered under, and so the one that later lookups must use.
    const char* Name;
    // Must equal a generated picture's name exactly, including case.
    const char* Source;
    bool Masked;
    // Column and row of the pixel handed to the registry for a masked image. It has to lie on
    // background, hence (0, 3) for "sys.sb.down" and (15, 0) for "stdimg.font". Rows that are not
    // masked never pass it on.
    int SampleX, SampleY;
};

// In registration order. The sample pixel is the one background colour of
// its picture; "sys.checkboxes" and "stdimg.link" paint every pixel.
// "stdimg.open" is a second image made from the open folder's data.
const TStandardImage StandardImages[] = {
    {"sys.sb.up", "sys.sb.up", true, 0, 0},
    {"sys.sb.down", "sys.sb.down", true, 0, 3},
    {"sys.sb.left", "sys.sb.left", true, 0, 0},
    {"sys.sb.right", "sys.sb.right", true, 3, 0},
    {"sys.radiobuttons", "sys.radiobuttons", true, 0, 0},
    {"sys.checkboxes", "sys.checkboxes", false, 0, 0},
    {"stdimg.ellipse", "stdimg.ellipse", true, 0, 0},
    {"stdimg.ok", "stdimg.ok", true, 0, 0},
    {"stdimg.cancel", "stdimg.cancel", true, 0, 0},
    {"stdimg.yes", "stdimg.yes", true, 0, 0},
    {"stdimg.no", "stdimg.no", true, 0, 0},
    {"stdimg.close", "stdimg.close", true, 0, 0},
    {"stdimg.quit", "stdimg.quit", true, 0, 0},
    {"stdimg.exit", "stdimg.exit", true, 0, 0},
    {"stdimg.configure", "stdimg.configure", true, 0, 0},
    {"stdimg.check", "stdimg.check", true, 0, 0},
    {"stdimg.document", "stdimg.document", true, 0, 0},
    {"stdimg.search", "stdimg.search", true, 0, 0},
    {"stdimg.refresh", "stdimg.refresh", true, 0, 0},
    {"stdimg.font", "stdimg.font", true, 15, 0},
    {"stdimg.copy", "stdimg.copy", true, 15, 0},
    {"stdimg.cut", "stdimg.cut", true, 0, 0},
    {"stdimg.paste", "stdimg.paste", true, 0, 0},
    {"stdimg.delete", "stdimg.delete", true, 0, 0},
    {"stdimg.edit", "stdimg.edit", true, 0, 0},
    {"stdimg.folder", "stdimg.folder", true, 0, 0},
    {"stdimg.foldernew", "stdimg.foldernew", true, 0, 0},
    {"stdimg.folderopen", "stdimg.folderopen", true, 0, 0},
    {"stdimg.folderup", "stdimg.folderup", true, 0, 0},
    {"stdimg.folderfile", "stdimg.folderfile", true, 0, 0},
    {"stdimg.folderhome", "stdimg.folderhome", true, 0, 0},
    {"stdimg.bookmark", "stdimg.bookmark", true, 0, 0},
    {"stdimg.open", "stdimg.folderopen", true, 0, 0},
    {"stdimg.save", "stdimg.save", true, 0, 0},
    {"stdimg.saveas", "stdimg.saveas", true, 0, 0},
    {"stdimg.saveall", "stdimg.saveall", true, 0, 0},
    {"stdimg.help", "stdimg.help", true, 0, 0},
    {"stdimg.about", "stdimg.about", true, 0, 0},
    {"stdimg.hidden", "stdimg.hidden", true, 0, 0},
    {"stdimg.link", "stdimg.link", false, 0, 0},
    {"stdimg.add", "stdimg.add", true, 0, 0},
    {"stdimg.remove", "stdimg.remove", true, 0, 0},
    {"stdimg.executable", "stdimg.executable", true, 0, 0},
    {"stdimg.colpicker", "stdimg.colpicker", true, 0, 0},
    {"stdimg.dlg.help", "stdimg.dlg.help", true, 0, 0},
    {"stdimg.dlg.info", "stdimg.dlg.info", true, 0, 0},
    {"stdimg.dlg.warning", "stdimg.dlg.warning", true, 0, 0},
    {"stdimg.dlg.critical", "stdimg.dlg.critical", true, 0, 0},
    {"stdimg.print", "stdimg.print", true, 0, 0},
    {"stdimg.Adobe_pdf", "stdimg.adobe_pdf", true, 0, 0},
    {"stdimg.preview", "stdimg.preview", true, 0, 0},
};

// A linear search, good enough for one pass at start-up. The returned reference points into the
// generated data, not into the span, so it stays valid after the loop's temporary span is gone.
const zvl::TStdImageSource& SourceOf(const char* Name)
{
    for (const zvl::TStdImageSource& S : zvl::StdImageSources())
        if (std::strcmp(S.Name, Name) == 0) return S;
    // The build generates every source the table names.
    throw std::logic_error(std::string("no picture for standard image ") + Name);
}

} // namespace

namespace zvl {

void RegisterStandardImages(TzvlImages* ARegistry)
{
    // A missing picture throws out of this loop, with the rows before it already registered.
    for (const TStandardImage& I : StandardImages) {
        // Looked up by Source but registered by Name: "stdimg.open" gets the bytes of
        // "stdimg.folderopen".
        const TStdImageSource& S = SourceOf(I.Source);
        if (I.Masked)
            ARegistry->RegisterMaskedBMP(I.Name, S.Data, S.Size, I.SampleX, I.SampleY);
        else
            ARegistry->RegisterBMP(I.Name, S.Data, S.Size);
    }
}

} // namespace zvl
