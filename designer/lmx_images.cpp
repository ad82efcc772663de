/*
 * Feeds fixed tables of picture names into the application's image registry. Each public function
 * passes one table to RegisterAll, which takes the registry, finds the BMP bytes for each row by
 * name in the generated source table and registers them, either with a transparent sample pixel or
 * opaque, as the row says. A name without a picture raises an exception, which leaves the rows
 * before it registered and the rows after it not. The tables are constant and nothing is
 * remembered here between calls.
 */
#include "lmx_images.h"

#include "zvl_image.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace lmx {
namespace {

// Name serves twice, as the key into the generated sources and as the name in the registry, so a
// picture and its registered image must be spelled alike.
struct TDesignerImage {
    const char* Name;
    bool Masked;
    // Read only for a masked row; the zeros of an opaque row have no effect.
    std::int32_t SampleX, SampleY;
};

// In registration order. The sample pixel is the picture's background;
// "lmx.dbgrid" draws its drum into the top-left corner.
const TDesignerImage DesignerImages[] = {
    {"lmx.arrow", true, 0, 0},
    {"lmx.label", true, 0, 0},
    {"lmx.edit", true, 0, 0},
    {"lmx.memo", true, 0, 0},
    {"lmx.button", true, 0, 0},
    {"lmx.checkbox", true, 0, 0},
    {"lmx.listbox", true, 0, 0},
    {"lmx.colorlistbox", true, 0, 0},
    {"lmx.combobox", true, 0, 0},
    {"lmx.panel", true, 0, 0},
    {"lmx.other", true, 0, 0},
    {"lmx.dbgrid", true, 15, 0},
    {"lmx.progressbar", true, 0, 0},
    {"lmx.trackbar", true, 0, 0},
    {"lmx.gauge", true, 0, 0},
    {"lmx.menubar", true, 0, 0},
    {"lmx.listview", true, 0, 0},
    {"lmx.stringgrid", true, 0, 0},
    {"lmx.radiobutton", true, 0, 0},
    {"lmx.pagecontrol", true, 0, 0},
    {"lmx.treeview", true, 0, 0},
    {"lmx.newform", true, 0, 0},
    {"lmx.combodateedit", true, 0, 0},
    {"lmx.bevel", true, 0, 0},
    {"lmx.tabsheet", true, 0, 0},
    {"lmx.editinteger", true, 0, 0},
    {"lmx.editfloat", true, 0, 0},
    {"lmx.editcurrency", true, 0, 0},
    {"lmx.groupbox", true, 0, 0},
    {"lmx.combodatecheckedit", true, 0, 0},
    {"lmx.editfilename", true, 0, 0},
    {"lmx.editdirectory", true, 0, 0},
    {"lmx.editfont", true, 0, 0},
    {"lmx.editbutton", true, 0, 0},
    {"lmx.colorwheel", true, 0, 0},
    {"lmx.valuebar", true, 0, 0},
    {"lmx.splitter", true, 0, 0},
    {"lmx.hyperlink", true, 0, 0},
    {"lmx.scrollframe", false, 0, 0},
    {"lmx.toggle", true, 0, 0},
    {"lmx.hexview", true, 0, 0},
    {"lmx.hexpanel", true, 0, 0},
};

const TDesignerImage AnchorImages[] = {
    {"lmx.anchorleft", true, 0, 0},
    {"lmx.anchorright", true, 0, 0},
    {"lmx.anchortop", true, 0, 0},
    {"lmx.anchorbottom", true, 0, 0},
};

const TDesignerImage MainWindowImages[] = {
    {"lmx.grid", true, 0, 0},
    {"lmx.tofront", true, 0, 0},
    {"lmx.select", true, 0, 0},
    {"lmx.assit", true, 0, 0},
};

const TDesignerImage AboutLogo[] = {
    {"zorvel_logo1", false, 0, 0},
};

// Compares names exactly, including case. The result refers to an element behind the span, not to
// the span itself, so the generated table must outlive its use.
const zvl::TStdImageSource& SourceOf(const char* Name)
{
    for (const zvl::TStdImageSource& S : zvl::DesignerImageSources())
        if (std::strcmp(S.Name, Name) == 0) return S;
    // The build generates every picture in images/; a missing one is a build fault.
    throw std::logic_error(std::string("no picture for designer image ") + Name);
}

template <std::size_t N>
void RegisterAll(const TDesignerImage (&Images)[N])
{
    TzvlImages* Registry = zvl::CreateImageRegistry();
    for (const TDesignerImage& I : Images) {
        const zvl::TStdImageSource& S = SourceOf(I.Name);
        // For example, "lmx.dbgrid" is registered with sample pixel (15, 0), while
        // "lmx.scrollframe" takes the other branch and passes no pixel.
        if (I.Masked)
            Registry->RegisterMaskedBMP(I.Name, S.Data, S.Size, I.SampleX, I.SampleY);
        else
            Registry->RegisterBMP(I.Name, S.Data, S.Size);
    }
}

} // namespace
} // namespace lmx

void RegisterDesignerImages() { lmx::RegisterAll(lmx::DesignerImages); }

void RegisterAnchorImages() { lmx::RegisterAll(lmx::AnchorImages); }

void RegisterMainWindowImages() { lmx::RegisterAll(lmx::MainWindowImages); }

void RegisterAboutLogo() { lmx::RegisterAll(lmx::AboutLogo); }
