// rtl_flagscope: a flag set for a scope that gets its end value however the
// scope is left: a return, an exception, the end of a nested loop.
#pragma once

namespace zvl {

class TFlagScope {
public:
    TFlagScope(bool& AFlag, bool AValue, bool AEndValue) : FFlag(AFlag), FEnd(AEndValue) { FFlag = AValue; }
    ~TFlagScope() { FFlag = FEnd; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FEnd;
};

} // namespace zvl
