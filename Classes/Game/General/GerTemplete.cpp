#include "GerTemplete.h"

GerTemplete::GerTemplete()
    : m_GerTypeID(0)
    , m_GerStar(0)
    , m_GerKingdom(0)
    , m_GerCost(0)
    , m_GerAttack(0)
    , m_GerHpMax(0)
{
}
