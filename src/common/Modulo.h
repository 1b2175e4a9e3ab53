#pragma once
// Program-wide values and the opening modes through which one window tells the
// next why it is opened.
