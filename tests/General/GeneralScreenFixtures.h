#ifndef ZR_TEST_GENERAL_SCREEN_FIXTURES_H
#define ZR_TEST_GENERAL_SCREEN_FIXTURES_H

// Small general, skill, destiny and attribute-name tables for the general
// screens, written as scrambled fixtures and loaded into the managers.

#include <string>

namespace zrtest {

// Loads the fixture tables: general types 901 ("甲将", 3 stars, skills in
// slots 0, 1, 2, 6, five destinies and a sixth that the screen must not
// show, talents 3 / 13 / 1) and 902 ("乙将", 2 stars); skills 9001-9003, 9007;
// destinies 9101-9103, 9105 (9104 missing); attribute names.
void LoadGeneralScreenTables();

}  // namespace zrtest

#endif
