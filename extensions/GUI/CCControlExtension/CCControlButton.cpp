/*
 * Builds a push button out of four tables keyed by control state: title string, title colour,
 * label node and background sprite. A setter for one state changes its table entry, and
 * needsLayout picks the entries for m_eState, falls back to the normal state where one is missing,
 * and sizes the button around them. Touches drive the rest: ccTouchBegan claims a touch, the later
 * handlers switch the highlight and send control events, and setHighlighted changes m_eState, lays
 * out and starts the zoom. An init method has to succeed before the state setters are used,
 * because it creates the tables.
 */
#include "CCControlButton.h"
#include "CCControlUtils.h"

#include "actions/CCActionInterval.h"
#include "base_nodes/SoundDelegate.h"
#include "cocoa/CCDictionary.h"
#include "label_nodes/CCLabelBMFont.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCScrollingArea.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_EXT_BEGIN

enum
{
    kZoomActionTag = 0xCCCB0001,
};

// The pointers start as NULL because the retaining setters and needsLayout release the old value
// when they store a new one.
CCControlButton::CCControlButton()
    : m_currentTitle(NULL), m_currentTitleColor(ccWHITE), m_doesAdjustBackgroundImage(false),
      m_titleLabel(NULL), m_backgroundSprite(NULL), m_zoomOnTouchDown(false), m_isPushed(false),
      m_bParentInited(false), m_titleDispatchTable(NULL), m_titleColorDispatchTable(NULL),
      m_titleLabelDispatchTable(NULL), m_backgroundSpriteDispatchTable(NULL),
      m_marginV(CCControlButtonMarginTB), m_marginH(CCControlButtonMarginLR)
{
}

CCControlButton::~CCControlButton()
{
    CC_SAFE_RELEASE(m_currentTitle);
    CC_SAFE_RELEASE(m_titleLabel);
    CC_SAFE_RELEASE(m_backgroundSprite);
    CC_SAFE_RELEASE(m_backgroundSpriteDispatchTable);
    CC_SAFE_RELEASE(m_titleLabelDispatchTable);
    CC_SAFE_RELEASE(m_titleDispatchTable);
    CC_SAFE_RELEASE(m_titleColorDispatchTable);
}

bool CCControlButton::init()
{
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Helvetica", 12), CCScale9Sprite::create());
}

// The other init methods and the create functions end here. The node also has to implement
// CCLabelProtocol and CCRGBAProtocol, since layout sets its text and colour through them; with a
// part missing the method returns false and create returns NULL.
bool CCControlButton::initWithLabelAndBackgroundSprite(CCNode* node, CCScale9Sprite* backgroundSprite)
{
    if (!CCControl::init()) return false;
    CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(node);
    CCRGBAProtocol* rgbaLabel = dynamic_cast<CCRGBAProtocol*>(node);
    CCAssert(node != NULL && label != NULL && rgbaLabel != NULL && backgroundSprite != NULL, "invalid button parts");
    if (!node || !label || !rgbaLabel || !backgroundSprite) return false;

    // Opens needsLayout for work. The four tables must follow before anything below triggers a
    // layout, as needsLayout looks up the label and sprite tables without a NULL test.
    m_bParentInited = true;

    setTitleDispatchTable(CCDictionary::create());
    setTitleColorDispatchTable(CCDictionary::create());
    setTitleLabelDispatchTable(CCDictionary::create());
    setBackgroundSpriteDispatchTable(CCDictionary::create());

    setTouchEnabled(true);
    m_isPushed = false;
    m_zoomOnTouchDown = true;
    CC_SAFE_RELEASE_NULL(m_currentTitle);

    setAdjustBackgroundImage(true);
    setPreferredSize(CCSizeZero);
    m_zoomOnTouchDown = true;

    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 0.5f));

    setTitleLabel(node);
    setBackgroundSprite(backgroundSprite);

    setColor(ccc3(255, 255, 255));
    setOpacity(255);
    setOpacityModifyRGB(true);

    CCString* tempString = CCString::create(label->getString() ? label->getString() : "");
    setTitleForState(tempString, CCControlStateNormal);
    // The label's own colour has to be read before the label is registered: registering can lay
    // out the button, which paints the label in the table's colour, white when there is none.
    setTitleColorForState(rgbaLabel->getColor(), CCControlStateNormal);
    setTitleLabelForState(node, CCControlStateNormal);
    setBackgroundSpriteForState(backgroundSprite, CCControlStateNormal);

    setLabelAnchorPoint(ccp(0.5f, 0.5f));

    needsLayout();
    return true;
}

CCControlButton* CCControlButton::create(CCNode* label, CCScale9Sprite* backgroundSprite)
{
    CCControlButton* pRet = new CCControlButton();
    if (pRet->initWithLabelAndBackgroundSprite(label, backgroundSprite))
    {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

bool CCControlButton::initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize)
{
    CCLabelTTF* label = CCLabelTTF::create(title.c_str(), fontName, fontSize);
    return initWithLabelAndBackgroundSprite(label, CCScale9Sprite::create());
}

CCControlButton* CCControlButton::create(std::string title, const char* fontName, float fontSize)
{
    CCControlButton* pRet = new CCControlButton();
    if (pRet->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize))
    {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

bool CCControlButton::initWithBackgroundSprite(CCScale9Sprite* sprite)
{
    CCLabelTTF* label = CCLabelTTF::create("", "Arial", 30);
    return initWithLabelAndBackgroundSprite(label, sprite);
}

CCControlButton* CCControlButton::create(CCScale9Sprite* sprite)
{
    CCControlButton* pRet = new CCControlButton();
    if (pRet->initWithBackgroundSprite(sprite))
    {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

CCControlButton* CCControlButton::create()
{
    CCControlButton* pRet = new CCControlButton();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

// Takes the horizontal margin first. Each margin counts on both sides: with 8 and 2 a title of 100
// x 20 gets a background of 116 x 24. Without the adjust mode the margins play no part.
void CCControlButton::setMargins(int marginH, int marginV)
{
    m_marginV = marginV;
    m_marginH = marginH;
    needsLayout();
}

void CCControlButton::setEnabled(bool enabled)
{
    CCControl::setEnabled(enabled);
    needsLayout();
}

void CCControlButton::setSelected(bool enabled)
{
    CCControl::setSelected(enabled);
    needsLayout();
}

// Puts the button in the highlighted or the normal state, shows that state's parts and starts the
// zoom. m_eState is written before needsLayout runs, since the layout picks its table entries by
// it.
void CCControlButton::setHighlighted(bool enabled)
{
    if (enabled) m_eState = CCControlStateHighlighted;
    else m_eState = CCControlStateNormal;

    CCControl::setHighlighted(enabled);

    // A zoom from the last change may still be running; left alone, it and the new one would both
    // set the scale in each frame.
    CCAction* action = getActionByTag(kZoomActionTag);
    if (action) stopAction(action);
    needsLayout();
    if (m_zoomOnTouchDown)
    {
        // CCScaleTo works with absolute scales: a button 100 wide grows to 110 when pressed, and
        // release ends at 1.0 whatever the scale was before.
        float scaleValue = (isHighlighted() && isEnabled() && !isSelected()) ? 1.1f : 1.0f;
        CCAction* zoomAction = CCScaleTo::create(0.05f, scaleValue);
        zoomAction->setTag(kZoomActionTag);
        runAction(zoomAction);
    }
}

void CCControlButton::setZoomOnTouchDown(bool zoomOnTouchDown)
{
    m_zoomOnTouchDown = zoomOnTouchDown;
}

bool CCControlButton::getZoomOnTouchDown()
{
    return m_zoomOnTouchDown;
}

// A size of 0 x 0 means no preference and turns the adjust mode on; any other size turns it off,
// even with one side at 0, which needsLayout then fills from the title.
void CCControlButton::setPreferredSize(CCSize size)
{
    if (size.width == 0 && size.height == 0)
    {
        m_doesAdjustBackgroundImage = true;
    }
    else
    {
        m_doesAdjustBackgroundImage = false;
        CCDictElement* item = NULL;
        // The backgrounds of all states get the size, not only the visible one, because
        // needsLayout reads it from the sprite and not from m_preferredSize.
        CCDICT_FOREACH(m_backgroundSpriteDispatchTable, item)
        {
            CCScale9Sprite* sprite = (CCScale9Sprite*)item->getObject();
            sprite->setPreferredSize(size);
        }
    }
    m_preferredSize = size;
    needsLayout();
}

CCSize CCControlButton::getPreferredSize()
{
    return m_preferredSize;
}

void CCControlButton::setAdjustBackgroundImage(bool adjustBackgroundImage)
{
    m_doesAdjustBackgroundImage = adjustBackgroundImage;
    needsLayout();
}

bool CCControlButton::doesAdjustBackgroundImage()
{
    return m_doesAdjustBackgroundImage;
}

CCPoint CCControlButton::getLabelAnchorPoint()
{
    return m_labelAnchorPoint;
}

// Must not call needsLayout: needsLayout calls this method, and the two would recurse without end.
void CCControlButton::setLabelAnchorPoint(CCPoint labelAnchorPoint)
{
    m_labelAnchorPoint = labelAnchorPoint;
    if (m_titleLabel != NULL) m_titleLabel->setAnchorPoint(labelAnchorPoint);
}

CCString* CCControlButton::getTitleForState(CCControlState state)
{
    if (m_titleDispatchTable != NULL)
    {
        // The key is the whole state value, not its single bits: highlighted with selected, 2 | 8
        // = 10, is an entry of its own, and without one the lookup goes straight to the normal
        // state.
        CCString* title = (CCString*)m_titleDispatchTable->objectForKey((intptr_t)state);
        if (title) return title;
        return (CCString*)m_titleDispatchTable->objectForKey((intptr_t)CCControlStateNormal);
    }
    return CCString::create("");
}

// NULL takes the entry away, so a state other than normal falls back to the normal title. Entries
// of states not on show wait until a layout picks them.
void CCControlButton::setTitleForState(CCString* title, CCControlState state)
{
    m_titleDispatchTable->removeObjectForKey((intptr_t)state);
    if (title) m_titleDispatchTable->setObject(title, (intptr_t)state);
    if (getState() == state) needsLayout();
}

const ccColor3B CCControlButton::getTitleColorForState(CCControlState state)
{
    ccColor3B returnColor = ccWHITE;
    do
    {
        CC_BREAK_IF(NULL == m_titleColorDispatchTable);
        CCColor3bObject* colorObject = (CCColor3bObject*)m_titleColorDispatchTable->objectForKey((intptr_t)state);
        if (colorObject)
        {
            returnColor = colorObject->value;
            break;
        }
        colorObject = (CCColor3bObject*)m_titleColorDispatchTable->objectForKey((intptr_t)CCControlStateNormal);
        if (colorObject) returnColor = colorObject->value;
    } while (0);
    return returnColor;
}

void CCControlButton::setTitleColorForState(ccColor3B color, CCControlState state)
{
    m_titleColorDispatchTable->removeObjectForKey((intptr_t)state);
    CCColor3bObject* pColor3bObject = new CCColor3bObject(color);
    pColor3bObject->autorelease();
    m_titleColorDispatchTable->setObject(pColor3bObject, (intptr_t)state);
    if (getState() == state) needsLayout();
}

// States without a label of their own share the normal one. That is why needsLayout writes text
// and colour anew each time: one label can show "Play" normally and "Go" while highlighted.
CCNode* CCControlButton::getTitleLabelForState(CCControlState state)
{
    CCNode* titleLabel = (CCNode*)m_titleLabelDispatchTable->objectForKey((intptr_t)state);
    if (titleLabel) return titleLabel;
    return (CCNode*)m_titleLabelDispatchTable->objectForKey((intptr_t)CCControlStateNormal);
}

void CCControlButton::setTitleLabelForState(CCNode* titleLabel, CCControlState state)
{
    // Looks in the table itself, not through getTitleLabelForState, whose fallback would hand over
    // the normal label and have it removed for another state's sake.
    CCNode* previousLabel = (CCNode*)m_titleLabelDispatchTable->objectForKey((intptr_t)state);
    if (previousLabel)
    {
        removeChild(previousLabel, true);
        m_titleLabelDispatchTable->removeObjectForKey((intptr_t)state);
    }
    if (!titleLabel) return;
    m_titleLabelDispatchTable->setObject(titleLabel, (intptr_t)state);
    titleLabel->setVisible(false);
    titleLabel->setAnchorPoint(ccp(0.5f, 0.5f));
    // Order 1 draws labels above the backgrounds. A node that is already a child is skipped,
    // because addChild asserts that it has no parent.
    if (titleLabel->getParent() != this) addChild(titleLabel, 1);
    if (getState() == state) needsLayout();
}

// Replaces the state's label by a new one of size 12 holding the title, so a size set earlier is
// lost: call setTitleTTFSizeForState afterwards.
void CCControlButton::setTitleTTFForState(const char* fntFile, CCControlState state)
{
    CCString* title = getTitleForState(state);
    if (!title) title = CCString::create("");
    setTitleLabelForState(CCLabelTTF::create(title->getCString(), fntFile ? fntFile : "", 12), state);
}

const char* CCControlButton::getTitleTTFForState(CCControlState state)
{
    CCLabelTTF* labelTTF = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    if (labelTTF != NULL) return labelTTF->getFontName();
    return "";
}

void CCControlButton::setTitleTTFSizeForState(float size, CCControlState state)
{
    CCLabelTTF* labelTTF = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    if (labelTTF != NULL) labelTTF->setFontSize(size);
}

float CCControlButton::getTitleTTFSizeForState(CCControlState state)
{
    CCLabelTTF* labelTTF = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    if (labelTTF != NULL) return labelTTF->getFontSize();
    return 0;
}

void CCControlButton::setTitleBMFontForState(const char* fntFile, CCControlState state)
{
    CCString* title = getTitleForState(state);
    if (!title) title = CCString::create("");
    setTitleLabelForState(CCLabelBMFont::create(title->getCString(), fntFile ? fntFile : ""), state);
}

const char* CCControlButton::getTitleBMFontForState(CCControlState state)
{
    CCLabelBMFont* labelBMFont = dynamic_cast<CCLabelBMFont*>(getTitleLabelForState(state));
    if (labelBMFont != NULL) return labelBMFont->getFntFile();
    return "";
}

CCScale9Sprite* CCControlButton::getBackgroundSpriteForState(CCControlState state)
{
    CCScale9Sprite* backgroundSprite = (CCScale9Sprite*)m_backgroundSpriteDispatchTable->objectForKey((intptr_t)state);
    if (backgroundSprite) return backgroundSprite;
    return (CCScale9Sprite*)m_backgroundSpriteDispatchTable->objectForKey((intptr_t)CCControlStateNormal);
}

void CCControlButton::setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state)
{
    CCSize oldPreferredSize = m_preferredSize;

    CCScale9Sprite* previousBackgroundSprite = (CCScale9Sprite*)m_backgroundSpriteDispatchTable->objectForKey((intptr_t)state);
    if (previousBackgroundSprite)
    {
        removeChild(previousBackgroundSprite, true);
        m_backgroundSpriteDispatchTable->removeObjectForKey((intptr_t)state);
    }
    if (!sprite) return;

    m_backgroundSpriteDispatchTable->setObject(sprite, (intptr_t)state);
    sprite->setVisible(false);
    sprite->setAnchorPoint(ccp(0.5f, 0.5f));
    if (sprite->getParent() != this) addChild(sprite);

    // Without a preferred size the sprite keeps its own. With 200 x 50 it is given 201 x 51 and
    // then 200 x 50, so that the second call is a real change.
    if (m_preferredSize.width != 0 || m_preferredSize.height != 0)
    {
        if (oldPreferredSize.equals(m_preferredSize))
        {
            // force the sprite to lay itself out again
            sprite->setPreferredSize(CCSizeMake(oldPreferredSize.width + 1, oldPreferredSize.height + 1));
        }
        sprite->setPreferredSize(m_preferredSize);
    }

    if (getState() == state) needsLayout();
}

void CCControlButton::setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state)
{
    CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(spriteFrame);
    if (sprite) setBackgroundSpriteForState(sprite, state);
}

void CCControlButton::needsLayout()
{
    if (!m_bParentInited) return;

    if (m_titleLabel != NULL) m_titleLabel->setVisible(false);
    if (m_backgroundSprite) m_backgroundSprite->setVisible(false);

    setLabelAnchorPoint(m_labelAnchorPoint);

    CCString* title = getTitleForState(m_eState);
    // The new title is retained before the old one is released, because both are often the same
    // string.
    CC_SAFE_RETAIN(title);
    CC_SAFE_RELEASE(m_currentTitle);
    m_currentTitle = title;
    m_currentTitleColor = getTitleColorForState(m_eState);

    setTitleLabel(getTitleLabelForState(m_eState));

    CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(m_titleLabel);
    // A shared label may still carry another state's text, and the size measured below depends on
    // it, so the text is set before measuring.
    if (label && m_currentTitle) label->setString(m_currentTitle->getCString());

    CCRGBAProtocol* rgbaLabel = dynamic_cast<CCRGBAProtocol*>(m_titleLabel);
    if (rgbaLabel) rgbaLabel->setColor(m_currentTitleColor);
    // Title and background are centred on the same point before they are measured, so that the
    // union below isn't widened by an offset between them.
    if (m_titleLabel != NULL) m_titleLabel->setPosition(ccp(getContentSize().width / 2, getContentSize().height / 2));

    setBackgroundSprite(getBackgroundSpriteForState(m_eState));
    if (m_backgroundSprite != NULL)
        m_backgroundSprite->setPosition(ccp(getContentSize().width / 2, getContentSize().height / 2));

    CCSize titleLabelSize;
    if (m_titleLabel != NULL) titleLabelSize = m_titleLabel->boundingBox().size;

    if (m_doesAdjustBackgroundImage)
    {
        if (m_backgroundSprite != NULL)
            m_backgroundSprite->setContentSize(CCSizeMake(titleLabelSize.width + m_marginH * 2, titleLabelSize.height + m_marginV * 2));
    }
    else if (m_backgroundSprite != NULL)
    {
        CCSize preferredSize = m_backgroundSprite->getPreferredSize();
        // A preferred size of 200 x 0 with a title of 100 x 20 becomes 200 x 20.
        if (preferredSize.width <= 0) preferredSize.width = titleLabelSize.width;
        if (preferredSize.height <= 0) preferredSize.height = titleLabelSize.height;
        m_backgroundSprite->setContentSize(preferredSize);
    }

    CCRect rectTitle;
    if (m_titleLabel != NULL) rectTitle = m_titleLabel->boundingBox();
    CCRect rectBackground;
    if (m_backgroundSprite != NULL) rectBackground = m_backgroundSprite->boundingBox();

    // With both parts centred alike, the button takes the larger one in each direction: a title of
    // 100 x 20 on a background of 80 x 40 gives 100 x 40.
    CCRect maxRect = CCControlUtils::CCRectUnion(rectTitle, rectBackground);
    setContentSize(CCSizeMake(maxRect.size.width, maxRect.size.height));

    if (m_titleLabel != NULL)
    {
        // The content size has just changed, so the centre set above was that of the old size and
        // has to be set anew.
        m_titleLabel->setPosition(ccp(getContentSize().width / 2, getContentSize().height / 2));
        m_titleLabel->setVisible(true);
    }
    if (m_backgroundSprite != NULL)
    {
        m_backgroundSprite->setPosition(ccp(getContentSize().width / 2, getContentSize().height / 2));
        m_backgroundSprite->setVisible(true);
    }
}

// Returning false leaves the touch to other handlers; after true the dispatcher sends this touch's
// moves and its end to the button.
bool CCControlButton::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pEvent);
    if (!isTouchInside(pTouch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
    // inside a scroll view only the part within its view rectangle is touchable
    const CCPoint location = pTouch->getLocation();
    // Every scroll area on the way up is tested, so within nested ones the touch has to lie in the
    // view of each. The location isn't converted, so getViewRect has to use the same world space.
    for (CCNode* c = getParent(); c != NULL; c = c->getParent())
    {
        if (!c->isVisible()) return false;
        CCScrollingArea* area = dynamic_cast<CCScrollingArea*>(c);
        if (area && !area->getViewRect().containsPoint(location)) return false;
    }
    m_isPushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(CCControlEventTouchDown);
    return true;
}

// The highlight serves as memory of whether the last move was inside. A drag out and back in sends
// DragExit, DragOutside for further moves, then DragEnter and DragInside, one event per move.
void CCControlButton::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pEvent);
    if (!isEnabled() || !isPushed() || isSelected())
    {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    bool isTouchMoveInside = isTouchInside(pTouch);
    if (isTouchMoveInside && !isHighlighted())
    {
        setHighlighted(true);
        sendActionsForControlEvents(CCControlEventTouchDragEnter);
    }
    else if (isTouchMoveInside && isHighlighted())
    {
        sendActionsForControlEvents(CCControlEventTouchDragInside);
    }
    else if (!isTouchMoveInside && isHighlighted())
    {
        setHighlighted(false);
        sendActionsForControlEvents(CCControlEventTouchDragExit);
    }
    else
    {
        sendActionsForControlEvents(CCControlEventTouchDragOutside);
    }
}

void CCControlButton::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pEvent);
    // The button is back at rest before the handlers run, so what they read or set on it isn't
    // undone afterwards.
    m_isPushed = false;
    setHighlighted(false);
    if (isTouchInside(pTouch))
    {
        retain();  // a handler may release the button
        executePlaySound(this);
        sendActionsForControlEvents(CCControlEventTouchUpInside);
        release();
    }
    else
    {
        sendActionsForControlEvents(CCControlEventTouchUpOutside);
    }
}

// The node's ButtonSd, created (and stored) when it holds none.
static ButtonSd* buttonSoundDelegate(CCObject*& slot)
{
    ButtonSd* sd = dynamic_cast<ButtonSd*>(slot);
    if (sd == NULL)
    {
        sd = new ButtonSd();
        CC_SAFE_RELEASE(slot);
        // The slot takes over the reference from new, so there is no further retain; the pointer
        // returned is only borrowed.
        slot = sd;
    }
    return sd;
}

void CCControlButton::setSoundFile(std::string path)
{
    buttonSoundDelegate(m_pSoundDelegate)->setTargetSound(path);
}

void CCControlButton::executePlaySound(CCObject* sender)
{
    ButtonSd* sd = buttonSoundDelegate(m_pSoundDelegate);
    // Should the delegate in the slot be replaced during playing, the extra reference keeps this
    // one alive until execute has returned.
    sd->retain();
    sd->execute(sender);
    sd->release();
}

void CCControlButton::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pTouch);
    CC_UNUSED_PARAM(pEvent);
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchCancel);
}

// The sprites of all states get the value, hidden ones too, so that a state change doesn't bring
// back the old opacity.
void CCControlButton::setOpacity(GLubyte opacity)
{
    CCControl::setOpacity(opacity);
    CCDictElement* item = NULL;
    CCDICT_FOREACH(m_backgroundSpriteDispatchTable, item)
    {
        CCScale9Sprite* sprite = (CCScale9Sprite*)item->getObject();
        sprite->setOpacity(opacity);
    }
}

GLubyte CCControlButton::getOpacity()
{
    return CCControl::getOpacity();
}

void CCControlButton::setColor(const ccColor3B& color)
{
    CCControl::setColor(color);
    CCDictElement* item = NULL;
    CCDICT_FOREACH(m_backgroundSpriteDispatchTable, item)
    {
        CCScale9Sprite* sprite = (CCScale9Sprite*)item->getObject();
        sprite->setColor(color);
    }
}

const ccColor3B& CCControlButton::getColor()
{
    return CCControl::getColor();
}

NS_CC_EXT_END
