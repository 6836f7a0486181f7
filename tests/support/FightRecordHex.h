#ifndef ZR_TEST_FIGHTRECORDHEX_H
#define ZR_TEST_FIGHTRECORDHEX_H

// A small fight record on the wire, as hex text: two fighters (an attacker of
// template 10001 at position 1 and a defender of 10002 at -1), then the actions
// and the result byte.

#include <string>

#include "HexBytes.h"

namespace zrtest {

// The fighter list: its count, then each fighter.
inline std::string TwoFightersHex()
{
    return "00 02"
           " 00 00 00 00 00 00 00 01 27 11 01 00 00 03 E8 00 00 03 E8 00 00 00 32 05"
           " 00 00 00 00 00 00 00 02 27 12 FF 00 00 03 20 00 00 03 20 00 00 00 00 03";
}

// One hit of the attacker on the defender, then `result`.
inline std::string OneHitFightHex(unsigned char result)
{
    return TwoFightersHex() + " 00 01 01 02 00 01 FF 00 FF FF FF 9C 00 " + HexOf(result, 1);
}

// No action at all, then `result`.
inline std::string FightWithoutActionsHex(unsigned char result)
{
    return TwoFightersHex() + " 00 00 " + HexOf(result, 1);
}

}  // namespace zrtest

#endif
