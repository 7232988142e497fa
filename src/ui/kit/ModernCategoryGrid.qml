import QtQuick
import Vorela.Kit

// A multi-select grid of category tiles in `columns` equal columns. A click on a tile emits
// `selectedCategoriesEdited(selection)` with the category removed (every copy of it) or
// appended at the end; the caller stores the list, which comes back as `selectedCategories`.
// The three functions give each category's name, symbol name and colour.
Item {
    id: grid

    property var categories: []
    property var selectedCategories: []
    property int columns: 2
    property var categoryDisplayName: function (category) { return String(category) }
    property var categoryIcon: function (category) { return "" }
    property var categoryColor: function (category) { return DesignTokens.accentPurple }

    signal selectedCategoriesEdited(var selection)

    readonly property int columnCount: Math.max(1, columns)

    function toggleSelection(category) {
        selectedCategoriesEdited(KitHelpers.toggledSelection(selectedCategories, category))
    }

    implicitWidth: 400
    implicitHeight: layout.implicitHeight

    Grid {
        id: layout
        width: grid.width
        columns: grid.columnCount
        columnSpacing: 12
        rowSpacing: 12
        verticalItemAlignment: Grid.AlignVCenter

        Repeater {
            model: grid.categories

            CategoryCard {
                required property var modelData
                required property int index
                objectName: "tile" + index
                width: Math.max(10, (layout.width - (grid.columnCount - 1) * layout.columnSpacing) / grid.columnCount)
                category: modelData
                isSelected: KitHelpers.selectionContains(grid.selectedCategories, modelData)
                displayName: grid.categoryDisplayName(modelData)
                icon.name: grid.categoryIcon(modelData)
                color: grid.categoryColor(modelData)
                onTapped: grid.toggleSelection(modelData)
            }
        }
    }
}
