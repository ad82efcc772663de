// The BMP reader takes data from anywhere: it must refuse or load every
// input without reading outside it, and a loaded image must be whole enough
// for everything done to images afterwards.
#include "rtl_exceptions.h"
#include "zvl_image.h"
#include "zvl_imagebmp.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TzvlImage* I = New<TzvlImage>();
    bool Loaded = false;
    try {
        Loaded = zvl::LoadBMP(*I, Data, Size);
    } catch (const EZorvelException&) {
        // A depth that is not read: refused after the (zeroed) buffers were made.
        if (I->Width() < 1 || I->Height() < 1 || !I->ImageData()) std::abort();
        Free(I);
        return 0;
    }
    if (Loaded) {
        const std::int64_t Words = I->ColorDepth() == 1 ? (I->Width() + 31) / 32 : I->Width();
        if (I->Width() < 1 || I->Height() < 1 || I->ImageDataSize() != Words * I->Height() * 4) std::abort();
        if (!I->NativePixels()) std::abort();
        if (I->ColorDepth() == 32) {
            std::uint32_t Sum = 0;
            for (int Y = 0; Y < I->Height(); ++Y)
                for (int X = 0; X < I->Width(); ++X) Sum += I->GetPixelValue(X, Y);
            I->CreateMaskFromSample(-1, 0);
            I->UploadToNative();
            if (Sum == 1) I->Invert(true);
        }
        TzvlImage* Grey = I->GreyedCopy();
        Free(Grey);
    } else if (I->Width() != 0 || I->Height() != 0 || I->ImageData() || I->NativePixels()) {
        std::abort();
    }
    Free(I);
    return 0;
}
