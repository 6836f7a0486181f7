/*
 * Pulls the engine's headers into one include, in two groups. The first group, from configuration
 * and macros to the basic object and geometry types, is included unconditionally, so a header
 * absent there stops compilation. The second group is probed with __has_include, and an absent
 * header is skipped silently; the error then appears later, where a class from it is used. What
 * gets declared therefore depends on the include search path, which should be the same for all
 * sources that are linked together. The kazmath headers are probed under two directory layouts, so
 * either one serves.
 */
#ifndef __COCOS2D_H__
#define __COCOS2D_H__

// Umbrella header of the engine (2.2 API).

#define COCOS2D_VERSION 0x00020203

#include "ccConfig.h"
#include "ccMacros.h"
#include "ccTypes.h"
#include "CCProtocols.h"
#include "CCEventType.h"
#include "platform/CCPlatformConfig.h"
#include "platform/CCPlatformMacros.h"
#include "platform/CCCommon.h"
#include "platform/CCGLTypes.h"
#include "cocoa/CCObject.h"
#include "cocoa/CCZone.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCAffineTransform.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCFloat.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCData.h"
#include "cocoa/CCNS.h"
#include "support/CCPointExtension.h"

// Parts of the engine present in this build.
#if __has_include("actions/CCAction.h")
#include "actions/CCAction.h"
#endif
#if __has_include("actions/CCActionInterval.h")
#include "actions/CCActionInterval.h"
#endif
#if __has_include("actions/CCActionCamera.h")
#include "actions/CCActionCamera.h"
#endif
#if __has_include("actions/CCActionManager.h")
#include "actions/CCActionManager.h"
#endif
#if __has_include("actions/CCActionEase.h")
#include "actions/CCActionEase.h"
#endif
#if __has_include("actions/CCActionInstant.h")
#include "actions/CCActionInstant.h"
#endif
#if __has_include("actions/CCActionProgressTimer.h")
#include "actions/CCActionProgressTimer.h"
#endif
#if __has_include("actions/CCActionCatmullRom.h")
#include "actions/CCActionCatmullRom.h"
#endif
#if __has_include("actions/CCActionAnimate.h")
#include "actions/CCActionAnimate.h"
#endif
#if __has_include("base_nodes/CCNode.h")
#include "base_nodes/CCNode.h"
#endif
#if __has_include("base_nodes/CCAtlasNode.h")
#include "base_nodes/CCAtlasNode.h"
#endif
#if __has_include("draw_nodes/CCDrawingPrimitives.h")
#include "draw_nodes/CCDrawingPrimitives.h"
#endif
#if __has_include("draw_nodes/CCDrawNode.h")
#include "draw_nodes/CCDrawNode.h"
#endif
#if __has_include("kazmath/include/kazmath/kazmath.h")
#include "kazmath/include/kazmath/kazmath.h"
#endif
#if __has_include("kazmath/include/kazmath/GL/matrix.h")
#include "kazmath/include/kazmath/GL/matrix.h"
#endif
#if __has_include("kazmath/kazmath.h")
#include "kazmath/kazmath.h"
#endif
#if __has_include("kazmath/GL/matrix.h")
#include "kazmath/GL/matrix.h"
#endif
#if __has_include("keypad_dispatcher/CCKeypadDelegate.h")
#include "keypad_dispatcher/CCKeypadDelegate.h"
#endif
#if __has_include("keypad_dispatcher/CCKeypadDispatcher.h")
#include "keypad_dispatcher/CCKeypadDispatcher.h"
#endif
#if __has_include("label_nodes/CCLabelAtlas.h")
#include "label_nodes/CCLabelAtlas.h"
#endif
#if __has_include("label_nodes/CCLabelTTF.h")
#include "label_nodes/CCLabelTTF.h"
#endif
#if __has_include("label_nodes/CCLabelBMFont.h")
#include "label_nodes/CCLabelBMFont.h"
#endif
#if __has_include("layers_scenes_transitions_nodes/CCLayer.h")
#include "layers_scenes_transitions_nodes/CCLayer.h"
#endif
#if __has_include("layers_scenes_transitions_nodes/CCScene.h")
#include "layers_scenes_transitions_nodes/CCScene.h"
#endif
#if __has_include("layers_scenes_transitions_nodes/CCTransition.h")
#include "layers_scenes_transitions_nodes/CCTransition.h"
#endif
#if __has_include("layers_scenes_transitions_nodes/CCTransitionProgress.h")
#include "layers_scenes_transitions_nodes/CCTransitionProgress.h"
#endif
#if __has_include("menu_nodes/CCMenu.h")
#include "menu_nodes/CCMenu.h"
#endif
#if __has_include("menu_nodes/CCMenuItem.h")
#include "menu_nodes/CCMenuItem.h"
#endif
#if __has_include("menu_nodes/CCMenuItemImage.h")
#include "menu_nodes/CCMenuItemImage.h"
#endif
#if __has_include("menu_nodes/CCMenuItemFont.h")
#include "menu_nodes/CCMenuItemFont.h"
#endif
#if __has_include("misc_nodes/CCClippingNode.h")
#include "misc_nodes/CCClippingNode.h"
#endif
#if __has_include("misc_nodes/CCMotionStreak.h")
#include "misc_nodes/CCMotionStreak.h"
#endif
#if __has_include("misc_nodes/CCProgressTimer.h")
#include "misc_nodes/CCProgressTimer.h"
#endif
#if __has_include("misc_nodes/CCRenderTexture.h")
#include "misc_nodes/CCRenderTexture.h"
#endif
#if __has_include("particle_nodes/CCParticleBatchNode.h")
#include "particle_nodes/CCParticleBatchNode.h"
#endif
#if __has_include("particle_nodes/CCParticleSystem.h")
#include "particle_nodes/CCParticleSystem.h"
#endif
#if __has_include("particle_nodes/CCParticleExamples.h")
#include "particle_nodes/CCParticleExamples.h"
#endif
#if __has_include("particle_nodes/CCParticleSystemQuad.h")
#include "particle_nodes/CCParticleSystemQuad.h"
#endif
#if __has_include("platform/CCDevice.h")
#include "platform/CCDevice.h"
#endif
#if __has_include("platform/CCFileUtils.h")
#include "platform/CCFileUtils.h"
#endif
#if __has_include("platform/CCImage.h")
#include "platform/CCImage.h"
#endif
#if __has_include("platform/CCSAXParser.h")
#include "platform/CCSAXParser.h"
#endif
#if __has_include("platform/CCThread.h")
#include "platform/CCThread.h"
#endif
#if __has_include("platform/CCGL.h")
#include "platform/CCGL.h"
#endif
#if __has_include("platform/CCStdC.h")
#include "platform/CCStdC.h"
#endif
#if __has_include("platform/CCApplicationProtocol.h")
#include "platform/CCApplicationProtocol.h"
#endif
#if __has_include("platform/CCApplication.h")
#include "platform/CCApplication.h"
#endif
#if __has_include("platform/CCEGLViewProtocol.h")
#include "platform/CCEGLViewProtocol.h"
#endif
#if __has_include("platform/CCEGLView.h")
#include "platform/CCEGLView.h"
#endif
#if __has_include("platform/CCAccelerometer.h")
#include "platform/CCAccelerometer.h"
#endif
#if __has_include("platform/CCAccelerometerDelegate.h")
#include "platform/CCAccelerometerDelegate.h"
#endif
#if __has_include("platform/linux/CCAccelerometer.h")
#include "platform/linux/CCAccelerometer.h"
#endif
#if __has_include("platform/linux/CCApplication.h")
#include "platform/linux/CCApplication.h"
#endif
#if __has_include("platform/linux/CCEGLView.h")
#include "platform/linux/CCEGLView.h"
#endif
#if __has_include("platform/linux/CCGL.h")
#include "platform/linux/CCGL.h"
#endif
#if __has_include("platform/linux/CCStdC.h")
#include "platform/linux/CCStdC.h"
#endif
#if __has_include("shaders/CCGLProgram.h")
#include "shaders/CCGLProgram.h"
#endif
#if __has_include("shaders/ccGLStateCache.h")
#include "shaders/ccGLStateCache.h"
#endif
#if __has_include("shaders/CCShaderCache.h")
#include "shaders/CCShaderCache.h"
#endif
#if __has_include("shaders/ccShaders.h")
#include "shaders/ccShaders.h"
#endif
#if __has_include("sprite_nodes/CCAnimation.h")
#include "sprite_nodes/CCAnimation.h"
#endif
#if __has_include("sprite_nodes/CCAnimationCache.h")
#include "sprite_nodes/CCAnimationCache.h"
#endif
#if __has_include("sprite_nodes/CCAnimate.h")
#include "sprite_nodes/CCAnimate.h"
#endif
#if __has_include("sprite_nodes/CCSprite.h")
#include "sprite_nodes/CCSprite.h"
#endif
#if __has_include("sprite_nodes/CCSpriteBatchNode.h")
#include "sprite_nodes/CCSpriteBatchNode.h"
#endif
#if __has_include("sprite_nodes/CCSpriteFrame.h")
#include "sprite_nodes/CCSpriteFrame.h"
#endif
#if __has_include("sprite_nodes/CCSpriteFrameCache.h")
#include "sprite_nodes/CCSpriteFrameCache.h"
#endif
#if __has_include("support/ccUTF8.h")
#include "support/ccUTF8.h"
#endif
#if __has_include("support/CCNotificationCenter.h")
#include "support/CCNotificationCenter.h"
#endif
#if __has_include("support/CCProfiling.h")
#include "support/CCProfiling.h"
#endif
#if __has_include("support/user_default/CCUserDefault.h")
#include "support/user_default/CCUserDefault.h"
#endif
#if __has_include("support/CCVertex.h")
#include "support/CCVertex.h"
#endif
#if __has_include("text_input_node/CCIMEDelegate.h")
#include "text_input_node/CCIMEDelegate.h"
#endif
#if __has_include("text_input_node/CCIMEDispatcher.h")
#include "text_input_node/CCIMEDispatcher.h"
#endif
#if __has_include("text_input_node/CCTextFieldTTF.h")
#include "text_input_node/CCTextFieldTTF.h"
#endif
#if __has_include("textures/CCTexture2D.h")
#include "textures/CCTexture2D.h"
#endif
#if __has_include("textures/CCTextureAtlas.h")
#include "textures/CCTextureAtlas.h"
#endif
#if __has_include("textures/CCTextureCache.h")
#include "textures/CCTextureCache.h"
#endif
#if __has_include("textures/CCTexturePVR.h")
#include "textures/CCTexturePVR.h"
#endif
#if __has_include("touch_dispatcher/CCTouchDelegateProtocol.h")
#include "touch_dispatcher/CCTouchDelegateProtocol.h"
#endif
#if __has_include("touch_dispatcher/CCTouchDispatcher.h")
#include "touch_dispatcher/CCTouchDispatcher.h"
#endif
#if __has_include("touch_dispatcher/CCTouch.h")
#include "touch_dispatcher/CCTouch.h"
#endif
#if __has_include("touch_dispatcher/CCTouchHandler.h")
#include "touch_dispatcher/CCTouchHandler.h"
#endif
#if __has_include("CCCamera.h")
#include "CCCamera.h"
#endif
#if __has_include("CCConfiguration.h")
#include "CCConfiguration.h"
#endif
#if __has_include("CCDirector.h")
#include "CCDirector.h"
#endif
#if __has_include("CCScheduler.h")
#include "CCScheduler.h"
#endif

// This block has to stay below the includes: NS_CC_BEGIN, NS_CC_END and CC_DLL are macros that
// this header uses but does not define itself. The function is declared on every path through the
// header, independently of which optional headers were found. It takes no arguments and hands back
// a pointer to const characters, so callers must not write through the result.
NS_CC_BEGIN
CC_DLL const char* cocos2dVersion();
NS_CC_END

#endif
