/*
 * Fills nodes handed in by the caller with a general's rank: which of four panels to show, the
 * stars, the tinted name, the card and the progress bar. Quality is read in two parts throughout,
 * its tens adding to the stars and its last digit filling the bar. Null nodes are skipped.
 */
#include "ZR_GerRankView.h"

#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_GerQualityCostSpecialTemplete.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/Item/ZR_IconArt.h"

USING_NS_CC;

// Below four stars quality 19 is the end, from four stars on it is 20. godOffered matters only at
// quality 9 below four stars.
ZR_GerRankView::Panel ZR_GerRankView::panelFor(unsigned char star, unsigned short quality, bool godOffered)
{
    if (star < 4)
    {
        if (quality == 9)
            return godOffered ? kPanelGod : kPanelRankMaxTip;
        return quality == 19 ? kPanelRankMaxTip : kPanelRank;
    }
    switch (quality)
    {
    case 9: return kPanelGod;
    case 19: return kPanelSaint;
    case 20: return kPanelRankMaxTip;
    default: return kPanelRank;
    }
}

void ZR_GerRankView::showPanel(Panel panel, CCNode* rank, CCNode* maxTip, CCNode* god, CCNode* saint)
{
    show(rank, panel == kPanelRank);
    show(maxTip, panel == kPanelRankMaxTip);
    show(god, panel == kPanelGod);
    show(saint, panel == kPanelSaint);
}

void ZR_GerRankView::showStars(CCSprite* const stars[7], unsigned char star, unsigned short quality)
{
    // Three stars at quality 19 light 3 + 1 = 4 marks: three yellow, the fourth red.
    const int shown = star + quality / 10;
    for (int i = 0; i < 7; ++i)
    {
        CCSprite* mark = stars[i];
        if (!mark)
            continue;
        mark->setVisible(i < shown);
        mark->setColor(i < star ? ccYELLOW : ccRED);
    }
}

void ZR_GerRankView::showName(CCLabelTTF* label, unsigned short typeID, unsigned short quality, unsigned char star)
{
    if (!label)
        return;
    label->setString(ZR_GerManager::getInstance()->getGerRealName(typeID, quality).c_str());
    label->setVisible(true);
    ZR_IconArt::tintByQuality(label, (unsigned short)(star + quality / 10));
}

void ZR_GerRankView::showCard(CCNode* holder, unsigned long long gerID)
{
    if (!holder)
        return;
    // Emptied first so that repeated calls do not stack cards; if no card can be made, the holder
    // is shown empty.
    holder->removeAllChildrenWithCleanup(true);
    if (ZR_NodeGerCard* card = ZR_NodeGerCard::create((long long)gerID))
        holder->addChild(card);
    holder->setVisible(true);
}

void ZR_GerRankView::showBar(CCSprite* bar, int step, unsigned short quality)
{
    if (!bar)
        return;
    bar->setVisible(true);
    CCRect rect = bar->getTextureRect();
    // A step of 20 at quality 17 gives a width of 140; at 10 or 20 the bar is empty.
    rect.size.width = (float)(step * (quality % 10));
    bar->setTextureRect(rect, bar->isTextureRectRotated(), rect.size);
}

// Returns the first match, or null when there is no list or no such id.
ZR_GerQualityCostSpecialTemplete* ZR_GerRankView::costEntry(unsigned short costID)
{
    CCArray* entries = ZR_GerManager::getInstance()->getGerGodArray();
    for (unsigned int i = 0; entries && i < entries->count(); ++i)
    {
        ZR_GerQualityCostSpecialTemplete* entry =
            dynamic_cast<ZR_GerQualityCostSpecialTemplete*>(entries->objectAtIndex(i));
        if (entry && entry->getCostID() == costID)
            return entry;
    }
    return nullptr;
}

void ZR_GerRankView::setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void ZR_GerRankView::show(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}
