#pragma once

class StageMovie;
class StageView;

// Lets screen readers and UI automation reach the stage: its view's children are the name
// and message of the prize on show, as text, and the buttons of each tool strip, as push
// buttons that can be pressed.
namespace StageAccessible
{

void attach(StageView *view, const StageMovie *movie);

} // namespace StageAccessible
