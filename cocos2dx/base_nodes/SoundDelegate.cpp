/*
 * Sends a delegate's stored sound to one player pointer that all delegates share.
 */
#include "base_nodes/SoundDelegate.h"

NS_CC_BEGIN

namespace {
SoundDelegate::ClickPlayer s_clickPlayer = 0;
}

void SoundDelegate::execute(CCObject*)
{
    if (s_clickPlayer) s_clickPlayer(m_targetSound);
}

void SoundDelegate::setClickPlayer(ClickPlayer player)
{
    // Existing delegates use the new player from their next click.
    s_clickPlayer = player;
}

SoundDelegate::ClickPlayer SoundDelegate::getClickPlayer()
{
    return s_clickPlayer;
}

NS_CC_END
