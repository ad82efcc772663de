/*
 * Copies images, builds them from BMP data and keeps named ones in a registry that owns them. Data
 * given to a Register method passes through ImageFromBMP and AddImage, so the pointer returned
 * already belongs to the registry. FreeImageRegistry ends the life of those pointers, replaced
 * images included.
 */
#include "zvl_image.h"

#include "rtl_sysutils.h"
#include "zvl_imagebmp.h"
#include "zvl_shapes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

TzvlImages* Registry = nullptr;

// Owns a new image until it is handed over.
struct TImageGuard {
    TzvlImage* Image = New<TzvlImage>();
    // LoadBMP can throw on an unsupported bit count; the half-made image is then freed here.
    ~TImageGuard() { Free(Image); }
    TzvlImage* Release() { return std::exchange(Image, nullptr); }
};

} // namespace

TzvlImage* TzvlImage::Duplicate() const
{
    TImageGuard Copy;
    Copy.Image->AllocatePixels(ColorDepth(), Width(), Height());
    if (ImageData()) std::memcpy(Copy.Image->ImageData(), ImageData(), std::size_t(ImageDataSize()));
    if (Masked() && MaskData()) {
        Copy.Image->AllocateMask();
        std::memcpy(Copy.Image->MaskData(), MaskData(), std::size_t(MaskDataSize()));
        Copy.Image->SetMaskPoint(MaskPoint());
    }
    // Comes last, so that the upload sees the copied pixels and mask.
    Copy.Image->UploadToNative();
    return Copy.Release();
}

TzvlImage* TzvlImage::GreyedCopy() const
{
    TzvlImage* Copy = Duplicate();
    GreyFilterImage(Copy);
    return Copy;
}

TzvlImage* ImageFromBMP(const void* AData, std::size_t ASize)
{
    TImageGuard Image;
    zvl::LoadBMP(*Image.Image, AData, ASize);
    return Image.Release();
}

TzvlImages::~TzvlImages()
{
    for (TzvlImage* I : FOwned) Free(I);
}

bool TzvlImages::AddImage(const std::string& AName, TzvlImage* AImage)
{
    // An image registered under two names is listed once, otherwise the destructor would free it
    // twice.
    if (AImage && std::find(FOwned.begin(), FOwned.end(), AImage) == FOwned.end()) FOwned.push_back(AImage);
    const std::string Key = LowerCase(AName);
    auto [It, Added] = FImages.try_emplace(Key, AImage);
    if (Added) {
        FNames.push_back(Key);
        return true;
    }
    // The name keeps its place in FNames, so the count and order do not change.
    It->second = AImage;
    return false;
}

TzvlImage* TzvlImages::Find(const std::string& AName) const
{
    auto It = FImages.find(LowerCase(AName));
    return It == FImages.end() ? nullptr : It->second;
}

TzvlImage* TzvlImages::RegisterBMP(const std::string& AName, const void* AData, std::size_t ASize)
{
    TzvlImage* Image = ImageFromBMP(AData, ASize);
    AddImage(AName, Image);
    return Image;
}

TzvlImage* TzvlImages::RegisterMaskedBMP(const std::string& AName, const void* AData, std::size_t ASize, std::int32_t X,
                                         std::int32_t Y)
{
    TzvlImage* Image = RegisterBMP(AName, AData, ASize);
    Image->CreateMaskFromSample(X, Y);
    // LoadBMP uploaded the image before this mask existed, so it is uploaded once more.
    Image->UploadToNative();
    return Image;
}

TzvlImages* ImageRegistry() { return Registry; }

namespace zvl {

TzvlImages* CreateImageRegistry()
{
    if (!Registry) Registry = New<TzvlImages>();
    return Registry;
}

void FreeImageRegistry() { FreeAndNil(Registry); }

} // namespace zvl
