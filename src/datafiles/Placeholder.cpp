// Filled in as the data-layer operations arrive.
