/*
 * Implements the things a menu can press: a plain item that calls its target and plays a sound, a
 * label that zooms, a sprite that swaps images and may shrink, and a toggle that steps through
 * sub-items. The owning menu calls selected() and unselected() as the finger comes and goes, then
 * activate() when a press counts. Subclasses add their visual effect around the base calls, which
 * keep the enabled and selected flags. The scaling effects share stored rest scales and tagged
 * actions, so an interrupted effect can be found, stopped and undone.
 */
#include "menu_nodes/CCMenuItem.h"

#include <climits>

#include "actions/CCActionInterval.h"
#include "base_nodes/SoundDelegate.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

static const unsigned int kCurrentItem = 0xc0c05001;
// Pressing and releasing put the same tag on their actions, so either one can find and stop the
// other while it is still running.
static const unsigned int kZoomActionTag = 0xc0c05002;
static const unsigned int kPressScaleActionTag = 0xc0c05003;
static const float kPressScale = 0.8f;
static const float kPressScaleSeconds = 0.1f;

static const int kNormalTag = 0x1;
static const int kSelectedTag = 0x2;
static const int kDisableTag = 0x3;

// ---- CCMenuItem ----------------------------------------------------------

CCMenuItem* CCMenuItem::create()
{
    return CCMenuItem::create(NULL, NULL);
}

// The item comes back autoreleased, so it lives on only if a parent or the caller retains it.
CCMenuItem* CCMenuItem::create(CCObject* rec, SEL_MenuHandler selector)
{
    CCMenuItem* pRet = new CCMenuItem();
    pRet->initWithTarget(rec, selector);
    pRet->autorelease();
    return pRet;
}

bool CCMenuItem::initWithTarget(CCObject* rec, SEL_MenuHandler selector)
{
    // The alignment code in CCMenu places items by their centre and depends on this anchor.
    setAnchorPoint(ccp(0.5f, 0.5f));
    // No reference is taken on the target. It must outlive the item, or be taken off with
    // setTarget before it goes.
    m_pListener = rec;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

CCMenuItem::~CCMenuItem()
{
}

void CCMenuItem::selected()
{
    m_bSelected = true;
}

void CCMenuItem::unselected()
{
    m_bSelected = false;
}

// The target is called first and the sound comes second, so the item has to stay alive past the
// callback. The sound is played even when there is no target, and the enabled flag is tested only
// once, before the callback.
void CCMenuItem::activate()
{
    if (!m_bEnabled) return;
    // the selector may remove the item
    retain();
    if (m_pListener && m_pfnSelector) (m_pListener->*m_pfnSelector)(this);
    executePlaySound(this);
    release();
}

// The node's MenuSd, created (and stored) when it holds none.
static MenuSd* menuSoundDelegate(CCObject*& slot)
{
    // A slot that holds some other kind of object counts as empty. That object is released and
    // replaced, and the slot takes over the reference that comes from new, so no extra retain is
    // needed.
    MenuSd* sd = dynamic_cast<MenuSd*>(slot);
    if (sd == NULL) {
        sd = new MenuSd();
        CC_SAFE_RELEASE(slot);
        slot = sd;
    }
    return sd;
}

void CCMenuItem::setSoundFile(std::string path)
{
    menuSoundDelegate(m_pSoundDelegate)->setTargetSound(path);
}

void CCMenuItem::executePlaySound(CCObject* sender)
{
    MenuSd* sd = menuSoundDelegate(m_pSoundDelegate);
    // Holds the delegate through the call, even if the item's slot is given another one while it
    // runs.
    sd->retain();
    sd->execute(sender);
    sd->release();
}

void CCMenuItem::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
}

bool CCMenuItem::isEnabled()
{
    return m_bEnabled;
}

CCRect CCMenuItem::rect()
{
    // The rectangle is in the parent's coordinates and leaves out the scale. An item of 40 by 20
    // at (100, 50) with a centred anchor gives origin (80, 40).
    return CCRectMake(m_obPosition.x - m_obContentSize.width * m_obAnchorPoint.x,
                      m_obPosition.y - m_obContentSize.height * m_obAnchorPoint.y,
                      m_obContentSize.width, m_obContentSize.height);
}

bool CCMenuItem::isSelected()
{
    return m_bSelected;
}

// With either argument NULL, activate() skips the callback but still plays the sound.
void CCMenuItem::setTarget(CCObject* rec, SEL_MenuHandler selector)
{
    m_pListener = rec;
    m_pfnSelector = selector;
}

// ---- CCMenuItemLabel -----------------------------------------------------

const ccColor3B& CCMenuItemLabel::getDisabledColor()
{
    return m_tDisabledColor;
}

void CCMenuItemLabel::setDisabledColor(const ccColor3B& var)
{
    // Only stored here: a label that is already disabled keeps its present colour until it is
    // enabled and disabled again.
    m_tDisabledColor = var;
}

CCNode* CCMenuItemLabel::getLabel()
{
    return m_pLabel;
}

// The item takes the size of its label, because that size is what a touch is tested against. The
// corner anchor lays the label exactly over the item's area. A NULL label removes the old one but
// leaves the size unchanged.
void CCMenuItemLabel::setLabel(CCNode* var)
{
    if (var == m_pLabel) return;
    if (var) {
        addChild(var);
        var->setAnchorPoint(ccp(0, 0));
        setContentSize(var->getContentSize());
    }
    if (m_pLabel) removeChild(m_pLabel, true);
    m_pLabel = var;
}

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label, CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItemLabel* pRet = new CCMenuItemLabel();
    pRet->initWithLabel(label, target, selector);
    pRet->autorelease();
    return pRet;
}

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label)
{
    return CCMenuItemLabel::create(label, NULL, NULL);
}

bool CCMenuItemLabel::initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItem::initWithTarget(target, selector);
    m_fOriginalScale = 1.0f;
    // Stands in until setEnabled(false) first saves the label's real colour.
    m_tColorBackup = ccWHITE;
    setDisabledColor(ccc3(126, 126, 126));
    setLabel(label);

    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

CCMenuItemLabel::~CCMenuItemLabel()
{
}

void CCMenuItemLabel::setString(const char* label)
{
    // A NULL label fails this cast as well, so one test covers both cases.
    CCLabelProtocol* text = dynamic_cast<CCLabelProtocol*>(m_pLabel);
    CCAssert(text != NULL, "CCMenuItemLabel: the label does not take a string");
    if (text == NULL) return;
    text->setString(label);
    // New text usually has another size, and the touch area has to follow it.
    setContentSize(m_pLabel->getContentSize());
}

void CCMenuItemLabel::activate()
{
    if (m_bEnabled) {
        // The menu unselects an item just before activating it, so the zoom back is normally still
        // running here. Stopping it and setting the scale directly lets the callback see the item
        // at rest. Any other action running on the item is stopped too.
        stopAllActions();
        setScale(m_fOriginalScale);
        CCMenuItem::activate();
    }
}

void CCMenuItemLabel::selected()
{
    if (m_bEnabled) {
        CCMenuItem::selected();

        // A zoom still running means the present scale is somewhere in between, so it must not be
        // saved as the rest scale. If an item of scale 1.0 is pressed again at 1.1, the target
        // stays 1.2 and does not grow to 1.32.
        CCAction* action = getActionByTag(kZoomActionTag);
        if (action)
            stopAction(action);
        else
            m_fOriginalScale = getScale();

        CCAction* zoomAction = CCScaleTo::create(0.1f, m_fOriginalScale * 1.2f);
        zoomAction->setTag(kZoomActionTag);
        runAction(zoomAction);
    }
}

void CCMenuItemLabel::unselected()
{
    if (m_bEnabled) {
        CCMenuItem::unselected();
        stopActionByTag(kZoomActionTag);
        CCAction* zoomAction = CCScaleTo::create(0.1f, m_fOriginalScale);
        // The zoom back carries the same tag, which is how selected() knows that the item has not
        // reached its rest scale yet.
        zoomAction->setTag(kZoomActionTag);
        runAction(zoomAction);
    }
}

void CCMenuItemLabel::setEnabled(bool enabled)
{
    // Colours change only when the state does. Disabling twice would otherwise save the disabled
    // colour as the backup and lose the real one.
    if (m_bEnabled != enabled) {
        CCRGBAProtocol* colored = dynamic_cast<CCRGBAProtocol*>(m_pLabel);
        if (colored) {
            if (!enabled) {
                m_tColorBackup = colored->getColor();
                colored->setColor(m_tDisabledColor);
            } else {
                colored->setColor(m_tColorBackup);
            }
        }
    }
    CCMenuItem::setEnabled(enabled);
}

// ---- CCMenuItemSprite ----------------------------------------------------

CCNode* CCMenuItemSprite::getNormalImage()
{
    return m_pNormalImage;
}

// The normal image sets the item's size and so its touch area; the other two images do not.
// Setting the same image again does nothing, which avoids adding a child that already has a
// parent.
void CCMenuItemSprite::setNormalImage(CCNode* pImage)
{
    if (pImage != m_pNormalImage) {
        if (pImage) {
            addChild(pImage, 0, kNormalTag);
            pImage->setAnchorPoint(ccp(0, 0));
        }
        if (m_pNormalImage) removeChild(m_pNormalImage, true);

        m_pNormalImage = pImage;
        if (m_pNormalImage) setContentSize(m_pNormalImage->getContentSize());
        updateImagesVisibility();
    }
}

CCNode* CCMenuItemSprite::getSelectedImage()
{
    return m_pSelectedImage;
}

void CCMenuItemSprite::setSelectedImage(CCNode* pImage)
{
    if (pImage != m_pSelectedImage) {
        if (pImage) {
            addChild(pImage, 0, kSelectedTag);
            pImage->setAnchorPoint(ccp(0, 0));
        }
        if (m_pSelectedImage) removeChild(m_pSelectedImage, true);

        m_pSelectedImage = pImage;
        // Keeps the new image hidden until selected() shows it.
        updateImagesVisibility();
    }
}

CCNode* CCMenuItemSprite::getDisabledImage()
{
    return m_pDisabledImage;
}

void CCMenuItemSprite::setDisabledImage(CCNode* pImage)
{
    if (pImage != m_pDisabledImage) {
        if (pImage) {
            addChild(pImage, 0, kDisableTag);
            pImage->setAnchorPoint(ccp(0, 0));
        }
        if (m_pDisabledImage) removeChild(m_pDisabledImage, true);

        m_pDisabledImage = pImage;
        // If the item is disabled at this moment, the new image replaces the normal one at once.
        updateImagesVisibility();
    }
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite)
{
    return CCMenuItemSprite::create(normalSprite, selectedSprite, disabledSprite, NULL, NULL);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target, SEL_MenuHandler selector)
{
    // Without a disabled image the item goes on showing its normal image while disabled.
    return CCMenuItemSprite::create(normalSprite, selectedSprite, NULL, target, selector);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                           CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItemSprite* pRet = new CCMenuItemSprite();
    pRet->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector);
    pRet->autorelease();
    return pRet;
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                            CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItem::initWithTarget(target, selector);
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);

    if (m_pNormalImage) setContentSize(m_pNormalImage->getContentSize());

    // Lets a colour or opacity set on the item reach its images, which are child nodes.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenuItemSprite::selected()
{
    CCMenuItem::selected();

    if (m_bIsScale) {
        CCAction* running = getActionByTag(kPressScaleActionTag);
        // Still moving, or pressed already (selected twice): keep the scale from before.
        if (running)
            stopAction(running);
        else if (!m_bPressScaled) {
            m_fOriginalScaleX = getScaleX();
            m_fOriginalScaleY = getScaleY();
        }
        // The target is worked out from the saved scale, not the present one. An item of scale 1.0
        // pressed again at 0.9 still goes to 0.8, not to 0.72.
        CCAction* shrink = CCScaleTo::create(kPressScaleSeconds, m_fOriginalScaleX * kPressScale,
                                             m_fOriginalScaleY * kPressScale);
        shrink->setTag(kPressScaleActionTag);
        runAction(shrink);
        // Records that a shrink has to be undone, so that unselected() grows the item back even if
        // m_bIsScale is changed during the press.
        m_bPressScaled = true;
    }

    // Without a selected image the normal one stays visible, and a scale effect is then the only
    // sign of the press.
    if (m_pNormalImage) {
        if (m_pDisabledImage) m_pDisabledImage->setVisible(false);

        if (m_pSelectedImage) {
            m_pNormalImage->setVisible(false);
            m_pSelectedImage->setVisible(true);
        } else {
            m_pNormalImage->setVisible(true);
        }
    }
}

void CCMenuItemSprite::unselected()
{
    CCMenuItem::unselected();
    if (m_bPressScaled) {
        m_bPressScaled = false;
        stopActionByTag(kPressScaleActionTag);
        CCAction* grow = CCScaleTo::create(kPressScaleSeconds, m_fOriginalScaleX, m_fOriginalScaleY);
        // The shared tag lets a press during the growth keep the saved scale and not take a
        // half-grown one.
        grow->setTag(kPressScaleActionTag);
        runAction(grow);
    }
    if (m_pNormalImage) {
        m_pNormalImage->setVisible(true);
        if (m_pSelectedImage) m_pSelectedImage->setVisible(false);
        if (m_pDisabledImage) m_pDisabledImage->setVisible(false);
    }
}

void CCMenuItemSprite::setEnabled(bool bEnabled)
{
    if (m_bEnabled != bEnabled) {
        // The flag has to change first, because updateImagesVisibility reads it to choose the
        // image.
        CCMenuItem::setEnabled(bEnabled);
        updateImagesVisibility();
    }
}

// The disabled image is shown only when the item is disabled and has one; in every other case the
// normal image is shown. The selected image is always hidden here, as only selected() brings it
// up.
void CCMenuItemSprite::updateImagesVisibility()
{
    if (m_bEnabled || m_pDisabledImage == NULL) {
        if (m_pNormalImage) m_pNormalImage->setVisible(true);
        if (m_pSelectedImage) m_pSelectedImage->setVisible(false);
        if (m_pDisabledImage) m_pDisabledImage->setVisible(false);
    } else {
        if (m_pNormalImage) m_pNormalImage->setVisible(false);
        if (m_pSelectedImage) m_pSelectedImage->setVisible(false);
        m_pDisabledImage->setVisible(true);
    }
}

// ---- CCMenuItemToggle ----------------------------------------------------

void CCMenuItemToggle::setSubItems(CCArray* var)
{
    // Retaining first matters when the same array is passed again: releasing it first could free
    // it. The shown sub-item and the index are not touched, so the init methods reset the index
    // afterwards.
    CC_SAFE_RETAIN(var);
    CC_SAFE_RELEASE(m_pSubItems);
    m_pSubItems = var;
}

CCArray* CCMenuItemToggle::getSubItems()
{
    return m_pSubItems;
}

CCMenuItemToggle* CCMenuItemToggle::createWithTarget(CCObject* target, SEL_MenuHandler selector, CCArray* menuItems)
{
    CCMenuItemToggle* pRet = new CCMenuItemToggle();
    pRet->CCMenuItem::initWithTarget(target, selector);
    // The items are copied into an array of the toggle's own, so later changes to the caller's
    // array have no effect. Entries that are not menu items are left out, because other methods
    // cast the entries without a check.
    pRet->m_pSubItems = CCArray::create();
    pRet->m_pSubItems->retain();
    if (menuItems) {
        for (unsigned int z = 0; z < menuItems->count(); z++) {
            CCMenuItem* menuItem = dynamic_cast<CCMenuItem*>(menuItems->objectAtIndex(z));
            if (menuItem) pRet->m_pSubItems->addObject(menuItem);
        }
    }
    // An index that no sub-item has makes setSelectedIndex(0) see a change and add the first
    // sub-item. With 0 here, that call would return without showing anything.
    pRet->m_uSelectedIndex = UINT_MAX;
    pRet->setSelectedIndex(0);
    pRet->setCascadeColorEnabled(true);
    pRet->setCascadeOpacityEnabled(true);
    pRet->autorelease();
    return pRet;
}

CCMenuItemToggle* CCMenuItemToggle::createWithTarget(CCObject* target, SEL_MenuHandler selector, CCMenuItem* item, ...)
{
    va_list args;
    va_start(args, item);
    CCMenuItemToggle* pRet = new CCMenuItemToggle();
    pRet->initWithTarget(target, selector, item, args);
    pRet->autorelease();
    va_end(args);
    return pRet;
}

CCMenuItemToggle* CCMenuItemToggle::create()
{
    CCMenuItemToggle* pRet = new CCMenuItemToggle();
    pRet->initWithItem(NULL);
    pRet->autorelease();
    return pRet;
}

// The item list must end in NULL. If the first item is NULL, the toggle starts empty and its index
// stays at UINT_MAX.
bool CCMenuItemToggle::initWithTarget(CCObject* target, SEL_MenuHandler selector, CCMenuItem* item, va_list args)
{
    CCMenuItem::initWithTarget(target, selector);
    setSubItems(CCArray::create());
    CCMenuItem* i = item;
    while (i) {
        m_pSubItems->addObject(i);
        i = va_arg(args, CCMenuItem*);
    }
    m_uSelectedIndex = UINT_MAX;
    setSelectedIndex(0);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

CCMenuItemToggle* CCMenuItemToggle::create(CCMenuItem* item)
{
    CCMenuItemToggle* pRet = new CCMenuItemToggle();
    pRet->initWithItem(item);
    pRet->autorelease();
    return pRet;
}

bool CCMenuItemToggle::initWithItem(CCMenuItem* item)
{
    CCMenuItem::initWithTarget(NULL, NULL);
    setSubItems(CCArray::create());
    if (item) m_pSubItems->addObject(item);
    m_uSelectedIndex = UINT_MAX;
    setSelectedIndex(0);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Adding does not show the item. A toggle that was created empty displays nothing until
// setSelectedIndex or activate() picks a sub-item.
void CCMenuItemToggle::addSubItem(CCMenuItem* item)
{
    if (item == NULL) return;
    if (m_pSubItems == NULL) setSubItems(CCArray::create());
    m_pSubItems->addObject(item);
}

CCMenuItemToggle::~CCMenuItemToggle()
{
    CC_SAFE_RELEASE(m_pSubItems);
}

void CCMenuItemToggle::setSelectedIndex(unsigned int index)
{
    // An index past the end is ignored and the present choice stays.
    if (m_pSubItems == NULL || index >= m_pSubItems->count()) return;
    if (index != m_uSelectedIndex) {
        m_uSelectedIndex = index;
        CCMenuItem* currentItem = static_cast<CCMenuItem*>(getChildByTag((int)kCurrentItem));
        // The old sub-item is removed without cleanup, so it keeps its actions for when its turn
        // comes again. The list still holds a reference, so removal does not free it. The lookup
        // by tag must come before the new child is added under the same tag.
        if (currentItem) currentItem->removeFromParentAndCleanup(false);

        CCMenuItem* item = static_cast<CCMenuItem*>(m_pSubItems->objectAtIndex(m_uSelectedIndex));
        addChild(item, 0, (int)kCurrentItem);
        CCSize s = item->getContentSize();
        setContentSize(s);
        // Menu items are anchored at their middle, so half the size makes the sub-item fill the
        // toggle exactly.
        item->setPosition(ccp(s.width / 2, s.height / 2));
    }
}

unsigned int CCMenuItemToggle::getSelectedIndex()
{
    return m_uSelectedIndex;
}

CCMenuItem* CCMenuItemToggle::selectedItem()
{
    // Covers both an index that is still UINT_MAX and a list replaced by a shorter one.
    if (m_pSubItems == NULL || m_uSelectedIndex >= m_pSubItems->count()) return NULL;
    return static_cast<CCMenuItem*>(m_pSubItems->objectAtIndex(m_uSelectedIndex));
}

// The press is passed on so that the visible sub-item shows its own effect. Only the toggle's
// target is called on activation; the sub-item's activate() is not.
void CCMenuItemToggle::selected()
{
    CCMenuItem::selected();
    CCMenuItem* item = selectedItem();
    if (item) item->selected();
}

void CCMenuItemToggle::unselected()
{
    CCMenuItem::unselected();
    CCMenuItem* item = selectedItem();
    if (item) item->unselected();
}

void CCMenuItemToggle::activate()
{
    // step to the next sub-item, then call the target
    if (m_bEnabled && m_pSubItems && m_pSubItems->count() > 0) {
        // Wraps from the last sub-item to the first: with three, index 2 gives 3 % 3 = 0. From
        // UINT_MAX the unsigned sum overflows to 0, so an empty toggle that was filled later
        // starts at its first sub-item.
        unsigned int newIndex = (m_uSelectedIndex + 1) % m_pSubItems->count();
        setSelectedIndex(newIndex);
    }
    // Called after the step, so the target reads the new choice from getSelectedIndex(). A
    // disabled toggle neither steps nor calls its target.
    CCMenuItem::activate();
}

void CCMenuItemToggle::setEnabled(bool enabled)
{
    if (m_bEnabled != enabled) {
        CCMenuItem::setEnabled(enabled);
        // Hidden sub-items are updated as well, so each has the right state when it is shown
        // later.
        if (m_pSubItems && m_pSubItems->count() > 0) {
            for (unsigned int i = 0; i < m_pSubItems->count(); ++i)
                static_cast<CCMenuItem*>(m_pSubItems->objectAtIndex(i))->setEnabled(enabled);
        }
    }
}

NS_CC_END
