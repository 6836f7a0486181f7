/*
 * Builds a CCEditBox and fills it from layout properties. The box starts with zero size and gets
 * its real one from a later size property. Names that the box knows are applied at once; others go
 * to CCControlButtonLoader, so the properties of a button keep working on an edit box. Enumerated
 * settings pass a range check before they are cast, and the text handlers share setBoxText so that
 * both value types treat the same names alike.
 */
#include "CCEditBoxLoader.h"
#include "support/ccClampToInt.h"

#ifdef CCB_HAVE_EDITBOX_LOADER
#include "cocos2d.h"

NS_CC_EXT_BEGIN

CCEditBox * CCEditBoxLoader::createCCNode(CCNode * pParent, CCBReader * pCCBReader)
{
    // The size isn't known yet at this point, so the box is created as 0 by 0 with an empty
    // background sprite. onHandlePropTypeSize gives it its size.
    return CCEditBox::create(CCSizeMake(0, 0), CCScale9Sprite::create());
}

static bool setBoxText(CCEditBox *box, const char *pPropertyName, const char *pText)
{
    // The result tells the caller whether the name was taken. It does not report on the text, so
    // an empty string under a known name still counts as handled.
    if (strcmp(pPropertyName, "text") == 0) {
        box->setText(pText);
        return true;
    }
    if (strcmp(pPropertyName, "placeHolder") == 0) {
        box->setPlaceHolder(pText);
        return true;
    }
    return false;
}

void CCEditBoxLoader::onHandlePropTypeString(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pString, CCBReader * pCCBReader)
{
    CCEditBox *box = dynamic_cast<CCEditBox*>(pNode);
    // The order of the test matters: a null box stops it before setBoxText can use the pointer. A
    // wrong node type and an unknown name both end in the button's handler.
    if (!box || !setBoxText(box, pPropertyName, pString))
        CCControlButtonLoader::onHandlePropTypeString(pNode, pParent, pPropertyName, pString, pCCBReader);
}

void CCEditBoxLoader::onHandlePropTypeText(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pText, CCBReader * pCCBReader)
{
    CCEditBox *box = dynamic_cast<CCEditBox*>(pNode);
    // The fallback must be the Text handler, not the String one, so that the property keeps its
    // value type on the way up.
    if (!box || !setBoxText(box, pPropertyName, pText))
        CCControlButtonLoader::onHandlePropTypeText(pNode, pParent, pPropertyName, pText, pCCBReader);
}

void CCEditBoxLoader::onHandlePropTypeFontTTF(CCNode * pNode, CCNode * pParent, const char * pPropertyName, const char * pFontTTF, CCBReader * pCCBReader)
{
    CCEditBox *box = dynamic_cast<CCEditBox*>(pNode);
    if (box && strcmp(pPropertyName, "fontName") == 0) {
        box->setFontName(pFontTTF);
    } else if (box && strcmp(pPropertyName, "placeholderFontName") == 0) {
        box->setPlaceholderFontName(pFontTTF);
    } else {
        CCControlButtonLoader::onHandlePropTypeFontTTF(pNode, pParent, pPropertyName, pFontTTF, pCCBReader);
    }
}

void CCEditBoxLoader::onHandlePropTypeFloatScale(CCNode * pNode, CCNode * pParent, const char * pPropertyName, float pFloatScale, CCBReader * pCCBReader)
{
    CCEditBox *box = dynamic_cast<CCEditBox*>(pNode);
    if (box && strcmp(pPropertyName, "fontSize") == 0) {
        // The layout stores the size as a float while the box is given an int, so the value goes
        // through ccClampToInt instead of a bare cast, which is undefined in C++ for a float
        // outside the range of int.
        box->setFontSize(ccClampToInt(pFloatScale));
    } else if (box && strcmp(pPropertyName, "placeholderFontSize") == 0) {
        box->setPlaceholderFontSize(ccClampToInt(pFloatScale));
    } else {
        CCControlButtonLoader::onHandlePropTypeFloatScale(pNode, pParent, pPropertyName, pFloatScale, pCCBReader);
    }
}

void CCEditBoxLoader::onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char * pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader)
{
    CCEditBox *box = dynamic_cast<CCEditBox*>(pNode);
    if (box && strcmp(pPropertyName, "fontColor") == 0) {
        box->setFontColor(pCCColor3B);
    } else if (box && strcmp(pPropertyName, "placeholderFontColor") == 0) {
        box->setPlaceholderFontColor(pCCColor3B);
    } else {
        CCControlButtonLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

void CCEditBoxLoader::onHandlePropTypeInteger(CCNode * pNode, CCNode * pParent, const char * pPropertyName, int pInteger, CCBReader * pCCBReader)
{
    CCEditBox *box = dynamic_cast<CCEditBox*>(pNode);
    if (box && strcmp(pPropertyName, "maxLength") == 0) {
        box->setMaxLength(pInteger);
    } else {
        CCControlButtonLoader::onHandlePropTypeInteger(pNode, pParent, pPropertyName, pInteger, pCCBReader);
    }
}

void CCEditBoxLoader::onHandlePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, const char * pPropertyName, int pIntegerLabeled, CCBReader * pCCBReader)
{
    CCEditBox *box = dynamic_cast<CCEditBox*>(pNode);
    if (box && strcmp(pPropertyName, "inputMode") == 0) {
        // The first and last enumerators are the limits, so a mode added outside them would be
        // refused until the limits are moved. A refused value leaves the input mode as it was and
        // is not offered to the base loader, because the name was already recognised.
        if (pCCBReader->checkRange(pPropertyName, pIntegerLabeled, kEditBoxInputModeAny, kEditBoxInputModeSingleLine))
            box->setInputMode((EditBoxInputMode)pIntegerLabeled);
    } else if (box && strcmp(pPropertyName, "inputFlag") == 0) {
        // The lower limit is the password flag because it is the first enumerator, not because it
        // is a default.
        if (pCCBReader->checkRange(pPropertyName, pIntegerLabeled, kEditBoxInputFlagPassword, kEditBoxInputFlagInitialCapsAllCharacters))
            box->setInputFlag((EditBoxInputFlag)pIntegerLabeled);
    } else if (box && strcmp(pPropertyName, "returnType") == 0) {
        if (pCCBReader->checkRange(pPropertyName, pIntegerLabeled, kKeyboardReturnTypeDefault, kKeyboardReturnTypeGo))
            box->setReturnType((KeyboardReturnType)pIntegerLabeled);
    } else {
        CCControlButtonLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, pPropertyName, pIntegerLabeled, pCCBReader);
    }
}

void CCEditBoxLoader::onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char * pPropertyName, CCSize pSize, CCBReader * pCCBReader)
{
    CCEditBox *box = dynamic_cast<CCEditBox*>(pNode);
    // "contentSize" is taken here and not left to the base loader, because the box needs its
    // preferred size changed along with its content size.
    if (box && (strcmp(pPropertyName, "contentSize") == 0 || strcmp(pPropertyName, "preferedSize") == 0)) {
        box->setPreferredSize(pSize);
        // Set after the preferred size, so that the explicit content size has the last word over
        // any layout the first call brings about. For a size of 200 by 40, both end up asked for
        // 200 by 40.
        box->setContentSize(pSize);
    } else {
        CCControlButtonLoader::onHandlePropTypeSize(pNode, pParent, pPropertyName, pSize, pCCBReader);
    }
}

NS_CC_EXT_END

#endif
