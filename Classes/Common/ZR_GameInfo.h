#ifndef __ZR_GAMEINFO_H__
#define __ZR_GAMEINFO_H__

#include <string>

namespace cocos2d { class CCPoint; }
class DescriptionCommonUnit;

// Shortcuts over the description tables: config values, texts and tips.
class ZR_GameInfo
{
public:
    static std::string g_language; // the language column, "汉语"

    static std::string GetConfigValue(std::string file, unsigned short id, std::string column);
    static DescriptionCommonUnit* GetConfigCommon(std::string file, unsigned short id);
    static std::string GetDescription(std::string file, unsigned short id);
    // A one-button box titled with "gameinfo.xml" row 23 showing the row's
    // text. The position is not used: the box sits like every message box.
    static void ShowWndTip(std::string file, unsigned short id, std::string button, cocos2d::CCPoint* position);
    static void ShowWndTipLite(std::string file, unsigned short id);
};

#endif
