/*
 * BuildMessRecords reads these at each expansion; lists already built keep the old names.
 */
#include "script/message/hero_names.h"

char16_t g_heroFamilyName[kHeroNameUnits] = {};
char16_t g_heroGivenName[kHeroNameUnits] = {};
