#include "GerData.h"

GerData::GerData()
    : m_GerID(0)
    , m_GerTypeID(0)
    , m_GerQuallity(0)
    , m_GerLevel(0)
{
}
