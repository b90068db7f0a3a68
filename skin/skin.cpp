// Anchors the skin's resource library; the pictures themselves are resources.
