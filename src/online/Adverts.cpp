/*
 * Holds the one shared Adverts object, built on first use.
 */
#include "online/Adverts.h"

namespace vt::online {

Adverts& Adverts::Instance()
{
    static Adverts adverts;
    return adverts;
}

} // namespace vt::online
