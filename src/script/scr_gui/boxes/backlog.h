#pragma once
// The backlog: the lines read so far over the dimmed game, the speakers' faces beside the voiced
// ones, a scroll bar with a thumb to drag, scrolling by the arrow keys, the wheel and the bar's
// ends, and a click on a face to hear its voice again. The right button or cancel closes it.
void BackLog();
