/*
 * Looks up the registered preview window; nullptr unless it is a PreviewPages.
 */
#include "platform/PreviewPages.h"

#include "platform/Forms.h"

PreviewPages* PreviewPages::open() { return dynamic_cast<PreviewPages*>(Forms::get(FormName)); }
