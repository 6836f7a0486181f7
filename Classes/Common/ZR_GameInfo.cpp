/*
 * Looks up rows of the description tables by file and id, and shows their texts in a message box
 * or a lite notice. Both tips go through GetDescription, which reads the g_language column by way
 * of GetConfigValue and GetConfigCommon, so a missing row becomes an empty text.
 */
#include "ZR_GameInfo.h"

#include "DescriptionCommonUnit.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_CoreUi.h"

USING_NS_CC;

std::string ZR_GameInfo::g_language = "汉语";

std::string ZR_GameInfo::GetConfigValue(std::string file, unsigned short id, std::string column)
{
    DescriptionCommonUnit* row = GetConfigCommon(file, id);
    return row ? row->queryValue(column)->toString() : std::string();
}

DescriptionCommonUnit* ZR_GameInfo::GetConfigCommon(std::string file, unsigned short id)
{
    return ZR_DescriptionCommonTable::getInstance()->getDesCommon(file, id);
}

std::string ZR_GameInfo::GetDescription(std::string file, unsigned short id)
{
    // g_language is read at each call, so changing it affects the very next lookup.
    return GetConfigValue(file, id, g_language);
}

void ZR_GameInfo::ShowWndTip(std::string file, unsigned short id, std::string button, CCPoint* /*position*/)
{
    std::string title = GetDescription("gameinfo.xml", 23);
    std::string text = GetDescription(file, id);
    ZR_CoreUi::shared()->showMessageBox(title.c_str(), text.c_str(), button.c_str(), nullptr, nullptr);
}

void ZR_GameInfo::ShowWndTipLite(std::string file, unsigned short id)
{
    std::string text = GetDescription(file, id);
    ZR_CoreUi::shared()->showLite(text.c_str());
}
