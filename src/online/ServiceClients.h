#pragma once
// The outside services that screens call and that have no client of their own: the advert layer.
#include "online/AdvertsClient.h"
