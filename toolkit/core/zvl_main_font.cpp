/*
 * Hands out fonts that share open resources and keeps the table of alias names. AcquireFont
 * resolves an alias, searches the cache for a resource with the resolved description, opens one if
 * there is none, and wraps it in a new font. The cache holds plain pointers and owns nothing: a
 * resource lives by its share count, which the font's constructor raises and its destructor
 * lowers. A dying resource takes itself out of the cache.
 */
#include "zvl_main_font.h"

#include "rtl_classes.h"
#include "rtl_sysutils.h"
#include "zvl_main.h"

#include <algorithm>

namespace {

std::vector<TNamedFontItem>* GAliases = nullptr;
std::vector<TzvlFontResource*> GCache;

void RemoveFromCache(TzvlFontResource* R) { GCache.erase(std::remove(GCache.begin(), GCache.end(), R), GCache.end()); }

} // namespace

TzvlFontResource::TzvlFontResource(const std::string& AFontDesc) : TzvlFontResourceImpl(AFontDesc), FFontDesc(AFontDesc) {}

TzvlFontResource::~TzvlFontResource() { RemoveFromCache(this); }

TzvlFont::TzvlFont(const std::string& AFontDesc, TzvlFontResource* AResource) : TzvlFontBase(AFontDesc, AResource)
{
    if (AResource) ++AResource->FShareCount;
}

TzvlFont::~TzvlFont()
{
    TzvlFontResource* R = Resource();
    if (!R) return;
    // Freeing runs the resource's destructor, which drops its cache entry, so a later AcquireFont
    // cannot find a dangling pointer.
    if (--R->FShareCount <= 0) Free(R);
}

void DefineFontAlias(const std::string& AName, const std::string& AFontDesc)
{
    zvl::CreateFontAliasList();
    for (TNamedFontItem& I : *GAliases)
        if (SameText(I.FontName, AName)) {
            // Fonts already made keep their resource; the new description counts from the next
            // AcquireFont.
            I.FontDesc = AFontDesc;
            return;
        }
    GAliases->push_back({AName, AFontDesc});
}

std::string LookupFontAlias(const std::string& AName)
{
    if (GAliases)
        for (const TNamedFontItem& I : *GAliases)
            if (SameText(I.FontName, AName)) return I.FontDesc;
    return BaseFontDesc;
}

TStringList* ListFontAliases()
{
    if (!GAliases || GAliases->empty()) return nullptr;
    TStringList* L = New<TStringList>();
    for (const TNamedFontItem& I : *GAliases) L->Add("#" + I.FontName + "=" + I.FontDesc);
    return L;
}

TzvlFont* TzvlApplication::AcquireFont(const std::string& AFontDesc) { return zvl::AcquireFont(AFontDesc); }

namespace zvl {

void CreateFontAliasList()
{
    if (!GAliases) GAliases = new std::vector<TNamedFontItem>;
}

void FreeFontAliasList()
{
    delete GAliases;
    GAliases = nullptr;
}

const std::vector<TNamedFontItem>& FontAliases()
{
    static const std::vector<TNamedFontItem> None;
    return GAliases ? *GAliases : None;
}

const std::vector<TzvlFontResource*>& FontCache() { return GCache; }

TzvlFont* AcquireFont(const std::string& AFontDesc)
{
    // "#Menu" looks up "Menu", and an unknown name gives BaseFontDesc. One level only: an alias
    // description that itself begins with "#" is not looked up again.
    const std::string Resolved = !AFontDesc.empty() && AFontDesc[0] == '#' ? LookupFontAlias(AFontDesc.substr(1)) : AFontDesc;
    TzvlFontResource* Res = nullptr;
    for (TzvlFontResource* R : GCache)
        if (R->FontDesc() == Resolved) {
            Res = R;
            break;
        }
    if (!Res) {
        Res = New<TzvlFontResource>(Resolved);
        if (!Res->Handle()) {
            // Not cached yet and without shares, so it must be freed here.
            Free(Res);
            return nullptr;
        }
        GCache.push_back(Res);
    }
    // The font keeps the text as asked for, "#" included, while the resource carries the resolved
    // one.
    return New<TzvlFont>(AFontDesc, Res);
}

void FreeFontCache()
{
    // The fonts still holding a share keep their resource object, now
    // without an open font, and free it with their last share.
    std::vector<TzvlFontResource*> Left;
    // Emptied before the handles close, so no search can return a closed resource.
    Left.swap(GCache);
    for (TzvlFontResource* R : Left) R->CloseHandle();
}

} // namespace zvl
