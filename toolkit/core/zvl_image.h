// zvl_image: the image class widgets use, and the process-wide registry of
// named images ("stdimg.ok", "sys.sb.up", "lmx.newform") they look them up
// in. Names are dotted and compared without ASCII case.
#pragma once

#include "zvl_x11_image.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

using TzvlImageImpl = TzvlX11Image;

class TzvlImage : public TzvlImageImpl {
public:
    // Same depth, size and pixels; a masked source's mask is copied with its
    // sample point; uploaded. The caller owns the copy.
    TzvlImage* Duplicate() const;
    // Duplicate with the grey filter applied: the disabled look.
    TzvlImage* GreyedCopy() const;
};

// A new image loaded from BMP data (zvl::LoadBMP); empty (0 x 0) when the
// data was refused, never null. The caller owns it.
TzvlImage* ImageFromBMP(const void* AData, std::size_t ASize);

class TzvlImages : public TObject {
public:
    TzvlImages() = default;
    // Frees every image it was given, the replaced ones too.
    ~TzvlImages() override;

    // Takes ownership. True when the (lower-cased) name was new; otherwise the
    // entry takes the new image and the old one is no longer found. The old
    // one is kept until the registry goes, as widgets may still hold it.
    bool AddImage(const std::string& AName, TzvlImage* AImage);
    // The image of the name in any letter case, or null.
    TzvlImage* Find(const std::string& AName) const;
    TzvlImage* RegisterBMP(const std::string& AName, const void* AData, std::size_t ASize);
    // RegisterBMP, then the mask from the sample pixel (X, Y), uploaded.
    TzvlImage* RegisterMaskedBMP(const std::string& AName, const void* AData, std::size_t ASize, std::int32_t X,
                                 std::int32_t Y);

    // The entries in registration order, by their lower-cased names.
    int Count() const { return static_cast<int>(FNames.size()); }
    const std::string& Names(int Index) const { return FNames.at(static_cast<std::size_t>(Index)); }

private:
    std::vector<std::string> FNames;
    std::unordered_map<std::string, TzvlImage*> FImages;
    // Every image ever given, each once: entries and replaced ones.
    std::vector<TzvlImage*> FOwned;
};

// The application's registry; null until it is created at initialisation.
TzvlImages* ImageRegistry();

namespace zvl {
// Creates the registry unless it exists; the application calls it right
// before registering the standard images.
TzvlImages* CreateImageRegistry();
// Frees the registry and every image in it (the application's destructor).
void FreeImageRegistry();
} // namespace zvl
