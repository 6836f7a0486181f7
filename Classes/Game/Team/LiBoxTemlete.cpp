/*
 * Starts a lieutenant attribute template with every number at zero.
 */
#include "LiBoxTemlete.h"

LiBoxTemlete::LiBoxTemlete()
    : m_ID(0)
    , m_Type(0)
    , m_Star(0)
    , m_Value(0)
{
}
