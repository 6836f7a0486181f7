/*
 * Routes layout properties to the setters of a CCControlButtonWithFX. The handlers share one path:
 * cast the node, compare the property name, then either set the value or hand the call on
 * unchanged to CCControlLoader. Names that carry a state suffix are first decoded by fxStateOf,
 * whose zero result means the name is not of that kind. The handlers keep nothing in the loader,
 * so each call stands alone and takes effect at once.
 */
#include "CCControlButtonWithFXLoader.h"

#ifdef CCB_HAVE_CONTROL_LOADERS
#include <cstring>

#include "cocoa/CCString.h"

NS_CC_EXT_BEGIN

// The state of a "prefix|N" property name (N 1, 2, 3: normal, highlighted, disabled); 0 otherwise.
static CCControlState fxStateOf(const char * pPropertyName, const char * prefix)
{
    size_t n = strlen(prefix);
    // The tests run left to right and stop at the first failure, so a short name is never read
    // past its terminator: "title" fails at index 5, where the terminator is not '|', before
    // indexes 6 and 7 are touched. Requiring the end right after one digit rejects "title|12".
    if (strncmp(pPropertyName, prefix, n) != 0 || pPropertyName[n] != '|' || pPropertyName[n + 1] == '\0' ||
        pPropertyName[n + 2] != '\0')
        return (CCControlState)0;
    switch (pPropertyName[n + 1])
    {
    case '1': return CCControlStateNormal;
    case '2': return CCControlStateHighlighted;
    case '3': return CCControlStateDisabled;
    // An unknown digit, as in "title|4", looks to the callers just like a foreign name, so the
    // property goes on to the base loader. This relies on the three real states being non-zero.
    default: return (CCControlState)0;
    }
}

void CCControlButtonWithFXLoader::onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader)
{
    // The cast gives null for a null node as well as for a node of another class; in both cases
    // the property goes to the base loader and no button setter is called.
    CCControlButtonWithFX *button = dynamic_cast<CCControlButtonWithFX*>(pNode);
    if (button && strcmp(pPropertyName, "zoomOnTouchDown") == 0) {
        button->setZoomOnTouchDown(pCheck);
    } else {
        // CCControlLoader picks up "enabled" and "selected" from here, so without this call the
        // button would lose both.
        CCControlLoader::onHandlePropTypeCheck(pNode, pParent, pPropertyName, pCheck, pCCBReader);
    }
}

void CCControlButtonWithFXLoader::onHandlePropTypeString(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pString, CCBReader * pCCBReader)
{
    CCControlButtonWithFX *button = dynamic_cast<CCControlButtonWithFX*>(pNode);
    // "titleTTF|1" also begins with "title", but its index 5 holds 'T' and not '|', so it gives 0
    // here. The longer names therefore can't be mistaken for the shorter prefix.
    CCControlState state = fxStateOf(pPropertyName, "title");
    if (button && state) {
        // The setter wants a CCString object, not a C string. CCString::create returns it
        // autoreleased, so there is nothing to release here.
        button->setTitleForState(CCString::create(pString), state);
    } else {
        CCControlLoader::onHandlePropTypeString(pNode, pParent, pPropertyName, pString, pCCBReader);
    }
}

void CCControlButtonWithFXLoader::onHandlePropTypeFontTTF(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pFontTTF, CCBReader * pCCBReader)
{
    CCControlButtonWithFX *button = dynamic_cast<CCControlButtonWithFX*>(pNode);
    // For "titleTTF|2" the prefix is 8 characters long, index 8 is '|' and index 9 is '2', which
    // gives the highlighted state.
    CCControlState state = fxStateOf(pPropertyName, "titleTTF");
    if (button && state) {
        button->setTitleTTFForState(pFontTTF, state);
    } else {
        CCControlLoader::onHandlePropTypeFontTTF(pNode, pParent, pPropertyName, pFontTTF, pCCBReader);
    }
}

void CCControlButtonWithFXLoader::onHandlePropTypeFloatScale(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloatScale, CCBReader * pCCBReader)
{
    CCControlButtonWithFX *button = dynamic_cast<CCControlButtonWithFX*>(pNode);
    CCControlState state = fxStateOf(pPropertyName, "titleTTFSize");
    if (button && state) {
        button->setTitleTTFSizeForState(pFloatScale, state);
    } else if (button && strcmp(pPropertyName, "shadowBlur") == 0) {
        // The blur has no state suffix: one value serves the whole button, so the full name is
        // compared instead of a prefix.
        button->setShadowBlur(pFloatScale);
    } else {
        CCControlLoader::onHandlePropTypeFloatScale(pNode, pParent, pPropertyName, pFloatScale, pCCBReader);
    }
}

void CCControlButtonWithFXLoader::onHandlePropTypePoint(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCPoint pPoint, CCBReader * pCCBReader)
{
    CCControlButtonWithFX *button = dynamic_cast<CCControlButtonWithFX*>(pNode);
    if (button && strcmp(pPropertyName, "labelAnchorPoint") == 0) {
        button->setLabelAnchorPoint(pPoint);
    } else {
        CCControlLoader::onHandlePropTypePoint(pNode, pParent, pPropertyName, pPoint, pCCBReader);
    }
}

void CCControlButtonWithFXLoader::onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader)
{
    CCControlButtonWithFX *button = dynamic_cast<CCControlButtonWithFX*>(pNode);
    // the editor's spellings: "preferedSize", "shadowoffset"
    if (button && strcmp(pPropertyName, "preferedSize") == 0) {
        button->setPreferredSize(pSize);
    } else if (button && strcmp(pPropertyName, "shadowoffset") == 0) {
        button->setShadowOffset(pSize);
    } else {
        CCControlLoader::onHandlePropTypeSize(pNode, pParent, pPropertyName, pSize, pCCBReader);
    }
}

void CCControlButtonWithFXLoader::onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader)
{
    CCControlButtonWithFX *button = dynamic_cast<CCControlButtonWithFX*>(pNode);
    CCControlState state = fxStateOf(pPropertyName, "backgroundSpriteFrame");
    if (button && state) {
        // A null frame under a matching name is dropped: the state keeps the background it had,
        // and the base loader is not asked, since the name did belong to this button.
        if (pCCSpriteFrame != NULL)
            button->setBackgroundSpriteFrameForState(pCCSpriteFrame, state);
    } else {
        CCControlLoader::onHandlePropTypeSpriteFrame(pNode, pParent, pPropertyName, pCCSpriteFrame, pCCBReader);
    }
}

void CCControlButtonWithFXLoader::onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader)
{
    CCControlButtonWithFX *button = dynamic_cast<CCControlButtonWithFX*>(pNode);
    CCControlState state = fxStateOf(pPropertyName, "titleColor");
    if (button && state) {
        button->setTitleColorForState(pCCColor3B, state);
    } else if (button && strcmp(pPropertyName, "shadowColor") == 0) {
        // Like the blur, the shadow colour is set once for the button, while "titleColor|N" is set
        // for each state separately.
        button->setShadowColor(pCCColor3B);
    } else {
        CCControlLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

NS_CC_EXT_END

#endif
