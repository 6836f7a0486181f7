#ifndef __ZR_GERRANKVIEW_H__
#define __ZR_GERRANKVIEW_H__

#include <string>

namespace cocos2d { class CCLabelTTF; class CCNode; class CCSprite; }
class ZR_GerQualityCostSpecialTemplete;

// What the rank-up and the ascension screens show alike of their general: the
// name, the stars, the card, the rank bar and the one panel of its quality.
class ZR_GerRankView
{
public:
    enum Panel { kPanelRank, kPanelRankMaxTip, kPanelGod, kPanelSaint };

    // The panel of a template star and a quality. Below four stars quality 9
    // shows the god panel only when `godOffered`, quality 19 the max-rank tip;
    // from four stars 9 is god, 19 saint and 20 the max-rank tip. Any other
    // quality shows the rank panel.
    static Panel panelFor(unsigned char star, unsigned short quality, bool godOffered);
    // Shows the panel's node and hides the other three (null nodes are skipped).
    static void showPanel(Panel panel, cocos2d::CCNode* rank, cocos2d::CCNode* maxTip, cocos2d::CCNode* god,
                          cocos2d::CCNode* saint);
    // Marks 1-7: star + quality / 10 shown, those up to the template star yellow, the others red.
    static void showStars(cocos2d::CCSprite* const stars[7], unsigned char star, unsigned short quality);
    // The name of a type at a quality, tinted with the "quality.xml" row star + quality / 10.
    static void showName(cocos2d::CCLabelTTF* label, unsigned short typeID, unsigned short quality, unsigned char star);
    // The holder emptied, then the owned general's card in it; shown.
    static void showCard(cocos2d::CCNode* holder, unsigned long long gerID);
    // The bar's texture rectangle `step` x (quality % 10) wide; shown.
    static void showBar(cocos2d::CCSprite* bar, int step, unsigned short quality);
    // The first ascension cost entry of an id, or null.
    static ZR_GerQualityCostSpecialTemplete* costEntry(unsigned short costID);

    static void setText(cocos2d::CCLabelTTF* label, const std::string& text);
    static void show(cocos2d::CCNode* node, bool visible);
};

#endif
