#ifndef __CCMENU_ITEM_H__
#define __CCMENU_ITEM_H__

#include <cstdarg>

#include "base_nodes/CCNode.h"

NS_CC_BEGIN

class CCArray;

#define kCCItemSize 32

/** A button of a CCMenu. activate() calls (target->*selector)(this) when the
 * item is enabled, then plays its click; the target is not retained.
 * Anchor (0.5, 0.5). */
class CC_DLL CCMenuItem : public CCNodeRGBA
{
protected:
    bool m_bSelected;
    bool m_bEnabled;

public:
    CCMenuItem()
        : m_bSelected(false), m_bEnabled(false), m_pListener(NULL), m_pfnSelector(NULL) {}
    virtual ~CCMenuItem();

    static CCMenuItem* create();
    static CCMenuItem* create(CCObject* rec, SEL_MenuHandler selector);
    bool initWithTarget(CCObject* rec, SEL_MenuHandler selector);

    /** The item's area in its parent's space. */
    CCRect rect();

    virtual void activate();
    virtual void selected();
    virtual void unselected();

    virtual bool isEnabled();
    virtual void setEnabled(bool value);
    virtual bool isSelected();

    void setTarget(CCObject* rec, SEL_MenuHandler selector);

    /** The item's own click sound; empty: the default click. */
    virtual void setSoundFile(std::string path);
    /** Plays the item's click. */
    virtual void executePlaySound(CCObject* sender);

protected:
    CCObject* m_pListener;
    SEL_MenuHandler m_pfnSelector;
};

/** An item showing a label: any node with CCLabelProtocol (for setString)
 * and CCRGBAProtocol (for the disabled colour). Zooms while selected. */
class CC_DLL CCMenuItemLabel : public CCMenuItem
{
public:
    CCMenuItemLabel() : m_pLabel(NULL), m_fOriginalScale(0.0f) {}
    virtual ~CCMenuItemLabel();

    static CCMenuItemLabel* create(CCNode* label, CCObject* target, SEL_MenuHandler selector);
    static CCMenuItemLabel* create(CCNode* label);
    bool initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector);

    void setString(const char* label);

    virtual const ccColor3B& getDisabledColor();
    virtual void setDisabledColor(const ccColor3B& var);
    virtual CCNode* getLabel();
    virtual void setLabel(CCNode* var);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);

protected:
    ccColor3B m_tDisabledColor;
    CCNode* m_pLabel;
    ccColor3B m_tColorBackup;
    float m_fOriginalScale;
};

/** An item made of up to three nodes: normal, selected and disabled images
 * (children, anchor (0, 0)); its size is the normal image's. CCMenuItemImage
 * derives from it. While pressed it shrinks to 0.8 of its scale on each axis in
 * 0.1 s and grows back in 0.1 s on release, unless setIsScale(false). */
class CC_DLL CCMenuItemSprite : public CCMenuItem
{
public:
    CCMenuItemSprite()
        : m_pNormalImage(NULL), m_pSelectedImage(NULL), m_pDisabledImage(NULL), m_bIsScale(true),
          m_bPressScaled(false), m_fOriginalScaleX(1.0f), m_fOriginalScaleY(1.0f) {}

    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite = NULL);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target, SEL_MenuHandler selector);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite, CCObject* target, SEL_MenuHandler selector);
    bool initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite, CCObject* target, SEL_MenuHandler selector);

    virtual CCNode* getNormalImage();
    virtual void setNormalImage(CCNode* pImage);
    virtual CCNode* getSelectedImage();
    virtual void setSelectedImage(CCNode* pImage);
    virtual CCNode* getDisabledImage();
    virtual void setDisabledImage(CCNode* pImage);

    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool bEnabled);

    /** The press-scale effect (on by default). */
    virtual void setIsScale(bool scale) { m_bIsScale = scale; }
    virtual bool getIsScale() { return m_bIsScale; }

    virtual void setOpacityModifyRGB(bool bValue) { CC_UNUSED_PARAM(bValue); }
    virtual bool isOpacityModifyRGB(void) { return false; }

protected:
    virtual void updateImagesVisibility();

    CCNode* m_pNormalImage;
    CCNode* m_pSelectedImage;
    CCNode* m_pDisabledImage;
    bool m_bIsScale;
    bool m_bPressScaled;  // a press shrank the item; the release restores it
    // The scale from before the press, per axis: a layout may stretch an item unevenly.
    float m_fOriginalScaleX;
    float m_fOriginalScaleY;
};

/** Cycles through sub-items on each activation; shows the current one. */
class CC_DLL CCMenuItemToggle : public CCMenuItem
{
public:
    CCMenuItemToggle() : m_uSelectedIndex(0), m_pSubItems(NULL) {}
    virtual ~CCMenuItemToggle();

    static CCMenuItemToggle* createWithTarget(CCObject* target, SEL_MenuHandler selector, CCArray* menuItems);
    /** A NULL-terminated list of items. */
    static CCMenuItemToggle* createWithTarget(CCObject* target, SEL_MenuHandler selector, CCMenuItem* item, ...);
    static CCMenuItemToggle* create();
    static CCMenuItemToggle* create(CCMenuItem* item);
    bool initWithTarget(CCObject* target, SEL_MenuHandler selector, CCMenuItem* item, va_list args);
    bool initWithItem(CCMenuItem* item);

    void addSubItem(CCMenuItem* item);
    /** The current sub-item, or NULL when there is none. */
    CCMenuItem* selectedItem();

    virtual unsigned int getSelectedIndex();
    virtual void setSelectedIndex(unsigned int index);
    virtual CCArray* getSubItems();
    virtual void setSubItems(CCArray* var);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool var);

    virtual void setOpacityModifyRGB(bool bValue) { CC_UNUSED_PARAM(bValue); }
    virtual bool isOpacityModifyRGB(void) { return false; }

protected:
    unsigned int m_uSelectedIndex;
    CCArray* m_pSubItems;
};

NS_CC_END

// The image item belongs with the other items, as the engine's headers have it.
#include "menu_nodes/CCMenuItemImage.h"

#endif // __CCMENU_ITEM_H__
