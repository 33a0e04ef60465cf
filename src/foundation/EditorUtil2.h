#pragma once

// Hooks for an editor's undo history. The game never runs inside an editor, so they change nothing.
class EditorUtil2 {
public:
    // Would record the object's state for undo; returns the object.
    template <class T>
    static T* RecordUndo(T* objectToUndo) {
        return objectToUndo;
    }
};
