/*
 * Applies layout properties to a control button, and is compiled only when
 * CCB_HAVE_CONTROL_LOADERS is defined. Each handler receives an already decoded value, checks that
 * the node is a CCControlButton and that the property name is one it knows, and then calls the
 * matching setter. Everything else goes on to CCControlLoader with the arguments unchanged, so the
 * base class still sees properties it may handle. Properties that differ by button state share one
 * handler, with stateOf() turning the name's suffix into the state.
 */
#include "CCControlButtonLoader.h"

#ifdef CCB_HAVE_CONTROL_LOADERS
#include "cocos2d.h"

#define PROPERTY_ZOOMONTOUCHDOWN "zoomOnTouchDown"
#define PROPERTY_TITLE_NORMAL "title|1"
#define PROPERTY_TITLE_HIGHLIGHTED "title|2"
#define PROPERTY_TITLE_DISABLED "title|3"
#define PROPERTY_TITLECOLOR_NORMAL "titleColor|1"
#define PROPERTY_TITLECOLOR_HIGHLIGHTED "titleColor|2"
#define PROPERTY_TITLECOLOR_DISABLED "titleColor|3"
#define PROPERTY_TITLETTF_NORMAL "titleTTF|1"
#define PROPERTY_TITLETTF_HIGHLIGHTED "titleTTF|2"
#define PROPERTY_TITLETTF_DISABLED "titleTTF|3"
#define PROPERTY_TITLETTFSIZE_NORMAL "titleTTFSize|1"
#define PROPERTY_TITLETTFSIZE_HIGHLIGHTED "titleTTFSize|2"
#define PROPERTY_TITLETTFSIZE_DISABLED "titleTTFSize|3"
#define PROPERTY_LABELANCHORPOINT "labelAnchorPoint"
#define PROPERTY_PREFEREDSIZE "preferedSize" // (sic) the editor's spelling
#define PROPERTY_BACKGROUNDSPRITEFRAME_NORMAL "backgroundSpriteFrame|1"
#define PROPERTY_BACKGROUNDSPRITEFRAME_HIGHLIGHTED "backgroundSpriteFrame|2"
#define PROPERTY_BACKGROUNDSPRITEFRAME_DISABLED "backgroundSpriteFrame|3"

NS_CC_EXT_BEGIN

// The per-state suffix |1, |2, |3 of a property name, as a control state (0 when none).
static CCControlState stateOf(const char *pPropertyName, const char *prefix)
{
    // The prefix must be followed by a bar, one character and the end of the string. For "title|2"
    // n is 5, position 5 holds the bar and '2' gives the highlighted state. "titleTTF|2" with the
    // same prefix has 'T' at position 5 and yields 0, which keeps the similarly named properties
    // apart.
    size_t n = strlen(prefix);
    // The order of these tests keeps the reads inside the string. For "title|" the check for a
    // terminator at n + 1 stops the evaluation before n + 2 is looked at.
    if (strncmp(pPropertyName, prefix, n) != 0 || pPropertyName[n] != '|' || pPropertyName[n + 1] == '\0' || pPropertyName[n + 2] != '\0')
        return (CCControlState)0;
    switch (pPropertyName[n + 1])
    {
    case '1': return CCControlStateNormal;
    case '2': return CCControlStateHighlighted;
    case '3': return CCControlStateDisabled;
    // An unknown digit such as "title|4" gives 0, which callers take as "not mine" and pass to the
    // base class.
    default: return (CCControlState)0;
    }
}

void CCControlButtonLoader::onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader)
{
    // The cast gives NULL for any other kind of node, and the handler then falls back to the base
    // class instead of calling button functions on it.
    CCControlButton *button = dynamic_cast<CCControlButton*>(pNode);
    if (button && strcmp(pPropertyName, PROPERTY_ZOOMONTOUCHDOWN) == 0) {
        button->setZoomOnTouchDown(pCheck);
    } else {
        CCControlLoader::onHandlePropTypeCheck(pNode, pParent, pPropertyName, pCheck, pCCBReader);
    }
}

void CCControlButtonLoader::onHandlePropTypeString(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pString, CCBReader * pCCBReader)
{
    CCControlButton *button = dynamic_cast<CCControlButton*>(pNode);
    CCControlState state = stateOf(pPropertyName, "title");
    // Both conditions are needed: a state without a button has no target, and a button without a
    // state means the name is some other string property.
    if (button && state) {
        button->setTitleForState(CCString::create(pString), state);
    } else {
        CCControlLoader::onHandlePropTypeString(pNode, pParent, pPropertyName, pString, pCCBReader);
    }
}

void CCControlButtonLoader::onHandlePropTypeFontTTF(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pFontTTF, CCBReader * pCCBReader)
{
    CCControlButton *button = dynamic_cast<CCControlButton*>(pNode);
    // The longer prefix is matched exactly up to the bar, so "titleTTFSize|1" is not mistaken for
    // a font name: position 8 holds 'S'.
    CCControlState state = stateOf(pPropertyName, "titleTTF");
    if (button && state) {
        button->setTitleTTFForState(pFontTTF, state);
    } else {
        CCControlLoader::onHandlePropTypeFontTTF(pNode, pParent, pPropertyName, pFontTTF, pCCBReader);
    }
}

void CCControlButtonLoader::onHandlePropTypeFloatScale(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloatScale, CCBReader * pCCBReader)
{
    CCControlButton *button = dynamic_cast<CCControlButton*>(pNode);
    CCControlState state = stateOf(pPropertyName, "titleTTFSize");
    if (button && state) {
        // The value is used as the font size exactly as received; no scaling is applied at this
        // point.
        button->setTitleTTFSizeForState(pFloatScale, state);
    } else {
        CCControlLoader::onHandlePropTypeFloatScale(pNode, pParent, pPropertyName, pFloatScale, pCCBReader);
    }
}

void CCControlButtonLoader::onHandlePropTypePoint(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCPoint pPoint, CCBReader * pCCBReader)
{
    CCControlButton *button = dynamic_cast<CCControlButton*>(pNode);
    if (button && strcmp(pPropertyName, PROPERTY_LABELANCHORPOINT) == 0) {
        button->setLabelAnchorPoint(pPoint);
    } else {
        CCControlLoader::onHandlePropTypePoint(pNode, pParent, pPropertyName, pPoint, pCCBReader);
    }
}

void CCControlButtonLoader::onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader)
{
    CCControlButton *button = dynamic_cast<CCControlButton*>(pNode);
    // The name is compared with the spelling defined above, although the setter is spelled
    // differently. Correcting the string would stop the property from matching.
    if (button && strcmp(pPropertyName, PROPERTY_PREFEREDSIZE) == 0) {
        button->setPreferredSize(pSize);
    } else {
        CCControlLoader::onHandlePropTypeSize(pNode, pParent, pPropertyName, pSize, pCCBReader);
    }
}

void CCControlButtonLoader::onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader)
{
    CCControlButton *button = dynamic_cast<CCControlButton*>(pNode);
    CCControlState state = stateOf(pPropertyName, "backgroundSpriteFrame");
    if (button && state) {
        // A missing frame leaves the button's current background for that state in place. The test
        // sits inside the branch so that a recognised property is still treated as handled and
        // does not reach the base class.
        if (pCCSpriteFrame != NULL)
            button->setBackgroundSpriteFrameForState(pCCSpriteFrame, state);
    } else {
        CCControlLoader::onHandlePropTypeSpriteFrame(pNode, pParent, pPropertyName, pCCSpriteFrame, pCCBReader);
    }
}

void CCControlButtonLoader::onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader)
{
    CCControlButton *button = dynamic_cast<CCControlButton*>(pNode);
    CCControlState state = stateOf(pPropertyName, "titleColor");
    // For "titleColor|3" the colour affects just the disabled state, so a layout sets each state
    // through its own property.
    if (button && state) {
        button->setTitleColorForState(pCCColor3B, state);
    } else {
        CCControlLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

NS_CC_EXT_END

#endif
