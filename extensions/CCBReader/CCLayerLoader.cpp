/*
 * Turns the boolean layer properties of a CCB layout into CCLayer settings. Touch and
 * accelerometer switches reach the layer, mouse and keyboard switches are logged and dropped, and
 * other names go on to CCNodeLoader.
 */
#include "CCLayerLoader.h"
#include "cocos2d.h"

#define PROPERTY_TOUCH_ENABLED "isTouchEnabled"
#define PROPERTY_ACCELEROMETER_ENABLED "isAccelerometerEnabled"
#define PROPERTY_MOUSE_ENABLED "isMouseEnabled"
#define PROPERTY_KEYBOARD_ENABLED "isKeyboardEnabled"

NS_CC_EXT_BEGIN

void CCLayerLoader::onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char * pPropertyName, bool pCheck, CCBReader * pCCBReader)
{
    CCLayer *layer = dynamic_cast<CCLayer*>(pNode);
    if (layer && strcmp(pPropertyName, PROPERTY_TOUCH_ENABLED) == 0) {
        layer->setTouchEnabled(pCheck);
    } else if (layer && strcmp(pPropertyName, PROPERTY_ACCELEROMETER_ENABLED) == 0) {
        layer->setAccelerometerEnabled(pCheck);
    } else if (layer && strcmp(pPropertyName, PROPERTY_MOUSE_ENABLED) == 0) {
        // Handled here so that the name doesn't reach CCNodeLoader, which would store it as a
        // custom property.
        CCLOG("The property '%s' is not supported!", PROPERTY_MOUSE_ENABLED);
    } else if (layer && strcmp(pPropertyName, PROPERTY_KEYBOARD_ENABLED) == 0) {
        CCLOG("The property '%s' is not supported!", PROPERTY_KEYBOARD_ENABLED);
    } else {
        CCNodeLoader::onHandlePropTypeCheck(pNode, pParent, pPropertyName, pCheck, pCCBReader);
    }
}

NS_CC_EXT_END
