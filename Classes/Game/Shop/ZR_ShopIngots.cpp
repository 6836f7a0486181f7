/*
 * Builds the ingot tab in a fixed order: shop id from the settings row, layout file, then init; a
 * failed step gives null.
 */
#include "ZR_ShopIngots.h"

namespace {

const unsigned short kSettingRow = 1;
const char* const kLayout = "ccbfiles/gui_main_shop_2.ccbi";

}  // namespace

ZR_ShopIngots* ZR_ShopIngots::create()
{
    unsigned short shopID = 0;
    if (!configuredShop(kSettingRow, shopID))
        return nullptr;
    ZR_ShopIngots* tab = new ZR_ShopIngots();
    tab->setCCBFile(kLayout);
    if (tab->init(shopID))
    {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}
