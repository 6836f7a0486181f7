#ifndef ZR_TESTS_CORE_UI_TEST_SUPPORT_H
#define ZR_TESTS_CORE_UI_TEST_SUPPORT_H

// The core services' user interface (Common/ZR_CoreUi.h) replaced for the life
// of a scope: `zrtest::ScopedCoreUi use(&fake);` installs the fake, and the
// implementation installed before (the game's one in the game suites, none in
// the core suites) comes back at the end of the scope.

#include "ZR_CoreUi.h"

namespace zrtest {

class ScopedCoreUi {
public:
    explicit ScopedCoreUi(ZR_CoreUi* ui) : m_saved(ZR_CoreUi::installed()) { ZR_CoreUi::install(ui); }
    ~ScopedCoreUi() { ZR_CoreUi::install(m_saved); }

private:
    ScopedCoreUi(const ScopedCoreUi&);
    ScopedCoreUi& operator=(const ScopedCoreUi&);
    ZR_CoreUi* m_saved;
};

}  // namespace zrtest

#endif
