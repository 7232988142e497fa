/*
 * Holds the quote texts by category and hands out one list at a time by reference. The table is
 * built at the first call of quotesFor and stays unchanged from then on. QuotesManager draws a
 * category, takes its list, reads the entry at its own running index, and fills in the placeholder
 * on a copy. That index is shared by the categories and stored across runs, so the position of a
 * text matters as much as its wording: moving entries changes what a stored index shows.
 */
#include "QuoteTable.h"

#include <QHash>

namespace vorela {

namespace {

// Each category goes in once: a second insert with the same key would replace the first list, not
// extend it. The order of the inserts means nothing, as lookups go by key, but the order inside a
// list does. A list shorter than quotesPerCategory makes QuotesManager fall back to entry 0 for
// the positions it lacks; in a longer one, the timer's walk stops short of the extra entries,
// since nextQuote wraps after 14.
QHash<QuoteCategory, QStringList> makeTable()
{
    QHash<QuoteCategory, QStringList> table;
    // This list is also the fallback when no category is selected or when another list is empty.
    // It must therefore hold at least one entry: updateQuote reads from it without a further test,
    // and reading an empty QStringList is out of range.
    table.insert(QuoteCategory::motivation, {
        QStringLiteral("The only way to do great work is to love what you do."),
        QStringLiteral("Small steps every day add up to big changes."),
        QStringLiteral("Start with what you have; it is enough to begin."),
        QStringLiteral("Progress beats perfection every single time."),
        QStringLiteral("Your future self is built by what you do today."),
        QStringLiteral("Momentum begins with a single decision to start."),
        QStringLiteral("Every effort counts, even the ones nobody sees."),
        QStringLiteral("Courage grows each time you keep a promise to yourself."),
        QStringLiteral("Hard days are part of the climb, not the end of it."),
        QStringLiteral("Begin again as often as you need to."),
        QStringLiteral("Keep going, {name}. Your journey is unique and beautiful."),
        QStringLiteral("Believe in the next step, {name}. It is closer than it looks."),
        QStringLiteral("You have come this far, {name}. Trust the road ahead."),
        QStringLiteral("One more round, {name}. You are stronger than you think."),
        QStringLiteral("Show up for yourself today, {name}."),
    });
    // The index goes on when the category changes. After entry 4 of motivation, "Your future self
    // is built by what you do today.", a draw of focus shows entry 5 here, "Close the extra tabs
    // and open the real work.", not the first line.
    table.insert(QuoteCategory::focus, {
        QStringLiteral("Where focus goes, energy flows."),
        QStringLiteral("One task at a time is the fastest way through."),
        QStringLiteral("Quiet the noise and the work will speak."),
        QStringLiteral("Depth comes from staying with a problem a little longer."),
        QStringLiteral("Attention is precious; spend it on what matters."),
        QStringLiteral("Close the extra tabs and open the real work."),
        QStringLiteral("A clear mind starts with a single chosen task."),
        QStringLiteral("The next twenty-five minutes belong to one thing."),
        QStringLiteral("Distractions can wait; your goal deserves this time."),
        QStringLiteral("Focus is saying yes to one thing and no to the rest."),
        QStringLiteral("Stay present, {name}. The power is in the now."),
        QStringLiteral("Breathe and narrow in, {name}. This moment is enough."),
        QStringLiteral("Let the world wait, {name}. Your work comes first right now."),
        QStringLiteral("Guard your attention, {name}. It is your best tool."),
        QStringLiteral("One thing at a time, {name}."),
    });
    // Entry 4 is also entry 0 of motivation, and entry 0 comes back in creativity and leadership.
    // Lists may share a text, because nothing looks up a category by its quote. Together with
    // motivation and focus, this category forms the selection used when none is stored.
    table.insert(QuoteCategory::productivity, {
        QStringLiteral("The way to get started is to quit talking and begin doing."),
        QStringLiteral("Done is a fine place to start improving from."),
        QStringLiteral("Plan the day, then let the plan carry you."),
        QStringLiteral("The hardest task first makes the rest feel light."),
        QStringLiteral("The only way to do great work is to love what you do."),
        QStringLiteral("Clear goals turn busy hours into real progress."),
        QStringLiteral("A short break now saves a long slump later."),
        QStringLiteral("Finish one thing before you start the next."),
        QStringLiteral("A steady rhythm beats bursts of frantic work."),
        QStringLiteral("Measure the day by what you finished, not by how busy it felt."),
        QStringLiteral("Your dedication inspires, {name}. Keep creating."),
        QStringLiteral("Check one more box, {name}. Then take a breath."),
        QStringLiteral("You are building something real, {name}. Keep at it."),
        QStringLiteral("Protect your best hours, {name}. Use them for what matters."),
        QStringLiteral("Every finished session counts, {name}."),
    });
    // The named lines must read well without a name too. When personalization is off or the name
    // is empty, the placeholder becomes "friend": entry 14 then reads "Be gentle with yourself
    // today, friend.", and with the name Ana "Be gentle with yourself today, Ana."
    table.insert(QuoteCategory::wellness, {
        QStringLiteral("The greatest wealth is health."),
        QStringLiteral("Rest is part of the work, not a break from it."),
        QStringLiteral("Drink some water and roll your shoulders back."),
        QStringLiteral("A calm body makes room for a clear mind."),
        QStringLiteral("Take a slow breath before the next task."),
        QStringLiteral("Stand up, stretch, and look at something far away."),
        QStringLiteral("Kindness toward yourself is a daily habit."),
        QStringLiteral("Sleep well tonight; tomorrow's focus starts there."),
        QStringLiteral("Balance is built one small choice at a time."),
        QStringLiteral("Your pace is allowed to be gentle."),
        QStringLiteral("Your well-being is your superpower, {name}."),
        QStringLiteral("Take care of yourself, {name}. The work will still be here."),
        QStringLiteral("Pause and breathe, {name}. You have earned it."),
        QStringLiteral("Listen to your body, {name}. It knows when to rest."),
        QStringLiteral("Be gentle with yourself today, {name}."),
    });
    // The placeholder has to be spelled exactly "{name}", in lower case and without blanks. The
    // replacement is a plain, case-sensitive text match, so "{Name}" would reach the screen as it
    // stands.
    table.insert(QuoteCategory::success, {
        QStringLiteral("Success is not the key to happiness. Happiness is the key to success."),
        QStringLiteral("Quiet consistency is how most success is made."),
        QStringLiteral("The people you admire were once unsure beginners too."),
        QStringLiteral("Celebrate the small wins; they lead to the big ones."),
        QStringLiteral("Setbacks are lessons in disguise."),
        QStringLiteral("Success grows from habits you keep when nobody is watching."),
        QStringLiteral("Aim high, then plan the first step."),
        QStringLiteral("The finish line moves closer with every session."),
        QStringLiteral("What you practise daily becomes what you are known for."),
        QStringLiteral("Patience and effort make a reliable team."),
        QStringLiteral("Your success story is being written, {name}. Keep the pen moving."),
        QStringLiteral("Today's work is tomorrow's win, {name}. Stay with it."),
        QStringLiteral("You are closer than yesterday, {name}. Keep climbing."),
        QStringLiteral("Own your progress, {name}. You made it happen."),
        QStringLiteral("Great things are on their way, {name}."),
    });
    // Entry 4 repeats the first line of productivity and leadership. From entry 0 to entry 4 the
    // timer takes four steps, so the rotation does not show that text twice in a row.
    table.insert(QuoteCategory::creativity, {
        QStringLiteral("Creativity is intelligence having fun."),
        QStringLiteral("Ideas grow best when you give them room to play."),
        QStringLiteral("Make it messy first; make it beautiful later."),
        QStringLiteral("Curiosity is the spark and practice is the fire."),
        QStringLiteral("The way to get started is to quit talking and begin doing."),
        QStringLiteral("Every blank page is an invitation."),
        QStringLiteral("Try the strange idea; it might be the right one."),
        QStringLiteral("Constraints are a canvas, not a cage."),
        QStringLiteral("Original work begins with noticing what others pass by."),
        QStringLiteral("Let your first draft be brave rather than perfect."),
        QStringLiteral("Your imagination is your preview of life's coming attractions, {name}."),
        QStringLiteral("Follow the odd idea, {name}. See where it leads."),
        QStringLiteral("Make something today, {name}. Anything at all."),
        QStringLiteral("Play with it, {name}. Creativity loves a light touch."),
        QStringLiteral("The world needs your ideas, {name}."),
    });
    // The named lines sit at the same positions as in the other lists. The walk thus reaches them
    // at steps 10 to 14 whichever category is drawn: from 9, nextQuote gives (9 % 15 + 1) % 15 =
    // 10.
    table.insert(QuoteCategory::leadership, {
        QStringLiteral("The way to get started is to quit talking and begin doing."),
        QStringLiteral("Lead by example and others will find their way."),
        QStringLiteral("Listening is the quiet half of leading."),
        QStringLiteral("Clarity is a gift you give to everyone around you."),
        QStringLiteral("Trust is earned in small, steady moments."),
        QStringLiteral("Good leaders make room for other people to shine."),
        QStringLiteral("Decide with care, then act with confidence."),
        QStringLiteral("Owning a mistake builds more respect than hiding it."),
        QStringLiteral("A shared goal turns a group into a team."),
        QStringLiteral("Share the credit and carry the weight."),
        QStringLiteral("Your influence extends beyond what you see, {name}. Lead with purpose."),
        QStringLiteral("Set the tone today, {name}. Others are watching."),
        QStringLiteral("Stay steady, {name}. Your calm helps the whole team."),
        QStringLiteral("Lead yourself first, {name}. The rest follows."),
        QStringLiteral("People grow when you believe in them, {name}."),
    });
    // The entry after the last is the first again: from 14, nextQuote gives (14 % 15 + 1) % 15 =
    // 0, in whichever category is drawn next.
    table.insert(QuoteCategory::wisdom, {
        QStringLiteral("The only true wisdom is in knowing you know nothing."),
        QStringLiteral("Slow down long enough to learn from today."),
        QStringLiteral("A question asked is a lesson begun."),
        QStringLiteral("Patience turns knowledge into understanding."),
        QStringLiteral("What you learn from a failure stays with you longest."),
        QStringLiteral("Simplicity is often the wisest choice."),
        QStringLiteral("Look back to learn and look ahead to grow."),
        QStringLiteral("Reflection turns experience into insight."),
        QStringLiteral("Not every thought needs an answer right away."),
        QStringLiteral("Wisdom is knowing which battles deserve your energy."),
        QStringLiteral("Your wisdom grows with every experience, {name}. Trust your journey."),
        QStringLiteral("Take a moment to reflect, {name}. Today taught you something."),
        QStringLiteral("Keep asking questions, {name}. That is how wisdom starts."),
        QStringLiteral("Trust what you have learned, {name}."),
        QStringLiteral("Every season has its lesson, {name}."),
    });
    // A category added to the enumeration needs its own insert above. Without one, quotesFor gives
    // an empty list and the user who selects it sees motivation quotes.
    return table;
}

} // namespace

// Returns a reference into a table that lives until the program ends, so a caller may keep a
// pointer to it, as updateQuote does. A category without an entry gives an empty list rather than
// an error, and the caller has to test for that before reading a position.
const QStringList& quotesFor(QuoteCategory category)
{
    // Built once, at the first call; C++ guards this initialization when several threads arrive
    // together. Being const, the table can't move its lists later, which keeps the returned
    // references valid.
    static const QHash<QuoteCategory, QStringList> table = makeTable();
    // Static because it is returned by reference; a local list would be gone by the time the
    // caller reads it.
    static const QStringList none;
    // An iterator reaches the stored list itself. QHash::value would return a copy, and a
    // reference to that copy would dangle.
    const auto it = table.constFind(category);
    return it == table.constEnd() ? none : *it;
}

} // namespace vorela
