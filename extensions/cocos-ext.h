#ifndef __COCOS2D_EXT_H__
#define __COCOS2D_EXT_H__

// Umbrella header of the engine extensions (2.2 API).

#include "ExtensionMacros.h"

// Parts of the extensions present in this build.
#if __has_include("CCBReader/CCBReader.h")
#include "CCBReader/CCBReader.h"
#endif
#if __has_include("CCBReader/CCNodeLoader.h")
#include "CCBReader/CCNodeLoader.h"
#endif
#if __has_include("CCBReader/CCNodeLoaderLibrary.h")
#include "CCBReader/CCNodeLoaderLibrary.h"
#endif
#if __has_include("CCBReader/CCNodeLoaderListener.h")
#include "CCBReader/CCNodeLoaderListener.h"
#endif
#if __has_include("CCBReader/CCBMemberVariableAssigner.h")
#include "CCBReader/CCBMemberVariableAssigner.h"
#endif
#if __has_include("CCBReader/CCBSelectorResolver.h")
#include "CCBReader/CCBSelectorResolver.h"
#endif
#if __has_include("CCBReader/CCBAnimationManager.h")
#include "CCBReader/CCBAnimationManager.h"
#endif
#if __has_include("CCBReader/CCBSequence.h")
#include "CCBReader/CCBSequence.h"
#endif
#if __has_include("CCBReader/CCBSequenceProperty.h")
#include "CCBReader/CCBSequenceProperty.h"
#endif
#if __has_include("CCBReader/CCBKeyframe.h")
#include "CCBReader/CCBKeyframe.h"
#endif
#if __has_include("CCBReader/CCBValue.h")
#include "CCBReader/CCBValue.h"
#endif
#if __has_include("CCBReader/CCBFileLoader.h")
#include "CCBReader/CCBFileLoader.h"
#endif
#if __has_include("CCBReader/CCLayerLoader.h")
#include "CCBReader/CCLayerLoader.h"
#endif
#if __has_include("CCBReader/CCLayerColorLoader.h")
#include "CCBReader/CCLayerColorLoader.h"
#endif
#if __has_include("CCBReader/CCLayerGradientLoader.h")
#include "CCBReader/CCLayerGradientLoader.h"
#endif
#if __has_include("CCBReader/CCSpriteLoader.h")
#include "CCBReader/CCSpriteLoader.h"
#endif
#if __has_include("CCBReader/CCLabelTTFLoader.h")
#include "CCBReader/CCLabelTTFLoader.h"
#endif
#if __has_include("CCBReader/CCLabelBMFontLoader.h")
#include "CCBReader/CCLabelBMFontLoader.h"
#endif
#if __has_include("CCBReader/CCMenuLoader.h")
#include "CCBReader/CCMenuLoader.h"
#endif
#if __has_include("CCBReader/CCMenuItemLoader.h")
#include "CCBReader/CCMenuItemLoader.h"
#endif
#if __has_include("CCBReader/CCMenuItemImageLoader.h")
#include "CCBReader/CCMenuItemImageLoader.h"
#endif
#if __has_include("CCBReader/CCParticleSystemQuadLoader.h")
#include "CCBReader/CCParticleSystemQuadLoader.h"
#endif
#if __has_include("CCBReader/CCControlLoader.h")
#include "CCBReader/CCControlLoader.h"
#endif
#if __has_include("CCBReader/CCControlButtonLoader.h")
#include "CCBReader/CCControlButtonLoader.h"
#endif
#include "CCBReader/CCLabelFXLoader.h"
#include "CCBReader/CCControlButtonWithFXLoader.h"
#if __has_include("CCBReader/CCScale9SpriteLoader.h")
#include "CCBReader/CCScale9SpriteLoader.h"
#endif
#if __has_include("CCBReader/CCScrollViewLoader.h")
#include "CCBReader/CCScrollViewLoader.h"
#endif
#if __has_include("CCBReader/CCEditBoxLoader.h")
#include "CCBReader/CCEditBoxLoader.h"
#endif
#if __has_include("CCBReader/CCBRelativePositioning.h")
#include "CCBReader/CCBRelativePositioning.h"
#endif
#if __has_include("GUI/CCControlExtension/CCControlExtensions.h")
#include "GUI/CCControlExtension/CCControlExtensions.h"
#endif
#if __has_include("GUI/CCControlExtension/CCControl.h")
#include "GUI/CCControlExtension/CCControl.h"
#endif
#if __has_include("GUI/CCControlExtension/CCControlButton.h")
#include "GUI/CCControlExtension/CCControlButton.h"
#endif
#include "GUI/CCControlExtension/CCControlButtonWithFX.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#if __has_include("GUI/CCControlExtension/CCScale9Sprite.h")
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#endif
#if __has_include("GUI/CCControlExtension/CCControlUtils.h")
#include "GUI/CCControlExtension/CCControlUtils.h"
#endif
#if __has_include("GUI/CCControlExtension/CCInvocation.h")
#include "GUI/CCControlExtension/CCInvocation.h"
#endif
#if __has_include("GUI/CCScrollView/CCScrollView.h")
#include "GUI/CCScrollView/CCScrollView.h"
#endif
#if __has_include("GUI/CCScrollView/CCTableView.h")
#include "GUI/CCScrollView/CCTableView.h"
#endif
#if __has_include("GUI/CCScrollView/CCTableViewCell.h")
#include "GUI/CCScrollView/CCTableViewCell.h"
#endif
#if __has_include("GUI/CCScrollView/CCSorting.h")
#include "GUI/CCScrollView/CCSorting.h"
#endif
#if __has_include("GUI/CCEditBox/CCEditBox.h")
#include "GUI/CCEditBox/CCEditBox.h"
#endif
#if __has_include("network/HttpRequest.h")
#include "network/HttpRequest.h"
#endif
#if __has_include("network/HttpResponse.h")
#include "network/HttpResponse.h"
#endif
#if __has_include("network/HttpClient.h")
#include "network/HttpClient.h"
#endif

#endif
