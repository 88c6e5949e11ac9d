-- The picture quiz's image database: one table per category. CName is the
-- answer the child types (upper case, no spaces round it); Easy, Medium and
-- Dificult are its clues; filename is the picture in Images/.
CREATE TABLE Fruits (CName TEXT, Easy TEXT, Medium TEXT, Dificult TEXT, Description TEXT, filename TEXT);
CREATE TABLE Vegitables (CName TEXT, Easy TEXT, Medium TEXT, Dificult TEXT, Description TEXT, filename TEXT);
CREATE TABLE Flowers (CName TEXT, Easy TEXT, Medium TEXT, Dificult TEXT, Description TEXT, filename TEXT);

INSERT INTO Fruits VALUES ('APPLE', 'Red, crunchy', 'Grows on trees', 'Cider fruit', 'An apple is a round fruit that grows on a tree. It can be red, green or yellow. Apples are crunchy and sweet.', 'apple.png');
INSERT INTO Fruits VALUES ('BANANA', 'Long, yellow', 'Peel it first', 'Bunch fruit', 'A banana is a long fruit with a yellow peel. You take off the peel before you eat it. Monkeys love bananas too!', 'banana.png');
INSERT INTO Fruits VALUES ('GRAPES', 'Purple bunch', 'Grow on vines', 'Raisins', 'Grapes are small, round fruits that grow in bunches on a vine. They can be green, red or purple. Dried grapes are called raisins.', 'grapes.png');
INSERT INTO Fruits VALUES ('ORANGE', 'Round, orange', 'Full of juice', 'Citrus', 'An orange is a round fruit with a thick peel. Inside are juicy pieces called segments. Many people drink orange juice for breakfast.', 'orange.png');
INSERT INTO Fruits VALUES ('LEMON', 'Yellow fruit', 'Very sour', 'Lemonade', 'A lemon is a yellow fruit that tastes very sour. Its juice is used to make lemonade. A little lemon makes food taste fresh.', 'lemon.png');
INSERT INTO Fruits VALUES ('PINEAPPLE', 'Pine + apple', 'Spiky crown', 'Tropical', 'A pineapple has rough, spiky skin and a crown of leaves on top. Inside it is yellow, sweet and juicy. It grows where it is warm.', 'pineapple.png');
INSERT INTO Fruits VALUES ('PEAR', 'Rhymes: bear', 'Bell shaped', 'Apple''s kin', 'A pear is a sweet, juicy fruit shaped like a bell. It is wide at the bottom and thin at the top. Pears can be green, yellow or red.', 'pear.png');
INSERT INTO Fruits VALUES ('PEACH', 'Soft, fuzzy', 'Has a stone', 'Apricot kin', 'A peach is a soft, sweet fruit with fuzzy skin. It has one big stone in the middle. Peaches are orange, yellow and pink.', 'peach.png');
INSERT INTO Fruits VALUES ('CHERRIES', 'Small and red', 'Long stems', 'Pit inside', 'Cherries are small, round, red fruits on long stems. They often grow in pairs. Watch out for the hard pit inside!', 'cherries.png');
INSERT INTO Fruits VALUES ('STRAWBERRY', 'Red berry', 'Seeds outside', 'Summer jam', 'A strawberry is a red, sweet berry. It has tiny seeds on the outside and green leaves on top. Strawberries are yummy with cream.', 'strawberry.png');
INSERT INTO Fruits VALUES ('WATERMELON', 'Big and juicy', 'Green stripes', 'Black seeds', 'A watermelon is a very big fruit with green striped skin. Inside it is red, juicy and sweet. It is a great treat on a hot day.', 'watermelon.png');
INSERT INTO Fruits VALUES ('KIWI', 'Brown, fuzzy', 'Green inside', 'Also a bird', 'A kiwi is a small fruit with brown, fuzzy skin. Inside it is bright green with tiny black seeds. There is also a bird called a kiwi!', 'kiwi.png');
INSERT INTO Fruits VALUES ('COCONUT', 'Hard, hairy', 'Milk inside', 'Palm tree', 'A coconut grows high up on a palm tree. It has a hard, hairy shell. Inside there is white flesh and coconut water to drink.', 'coconut.png');
INSERT INTO Fruits VALUES ('BLUEBERRIES', 'Tiny and blue', 'In muffins', 'Bush berry', 'Blueberries are tiny, round, blue berries. They grow on bushes and taste sweet. They are yummy in muffins and pancakes.', 'blueberries.png');

INSERT INTO Vegitables VALUES ('CARROT', 'Long, orange', 'Bunny snack', 'Root veggie', 'A carrot is a long, orange vegetable. It grows under the ground with green leaves on top. Rabbits love to munch carrots!', 'carrot.png');
INSERT INTO Vegitables VALUES ('CORN', 'On the cob', 'Yellow kernels', 'Maize', 'Corn grows on tall plants in a field. Its yellow seeds, called kernels, sit in rows on a cob. Popcorn is made from corn!', 'corn.png');
INSERT INTO Vegitables VALUES ('BROCCOLI', 'Little trees', 'Green florets', 'Cabbage kin', 'Broccoli looks like a bunch of little green trees. The tops are called florets. It is very healthy and good to eat.', 'broccoli.png');
INSERT INTO Vegitables VALUES ('TOMATO', 'Red and round', 'Ketchup', 'A fruit!', 'A tomato is red, round and juicy. We put it in salads and sauces. Ketchup is made from tomatoes.', 'tomato.png');
INSERT INTO Vegitables VALUES ('EGGPLANT', 'Purple, shiny', 'Green cap', 'Aubergine', 'An eggplant is a vegetable with shiny, purple skin. It is soft inside when it is cooked. In some places it is called an aubergine.', 'eggplant.png');
INSERT INTO Vegitables VALUES ('POTATO', 'Makes fries', 'Brown skin', 'Has eyes', 'A potato grows under the ground. It has brown skin and is white inside. Fries, chips and mashed potatoes are made from it.', 'potato.png');
INSERT INTO Vegitables VALUES ('CUCUMBER', 'Long, green', 'Cool and crisp', 'Pickle', 'A cucumber is a long, green vegetable. It is cool, crunchy and full of water. Small cucumbers are made into pickles.', 'cucumber.png');
INSERT INTO Vegitables VALUES ('PEPPER', 'Green or red', 'Bell shaped', 'Capsicum', 'A pepper can be green, red, yellow or orange. It is hollow inside, with little seeds. It is crunchy and a bit sweet.', 'pepper.png');
INSERT INTO Vegitables VALUES ('GARLIC', 'White bulb', 'Strong smell', 'Has cloves', 'Garlic is a white bulb made of small pieces called cloves. It has a strong smell and taste. A little garlic makes food yummy.', 'garlic.png');
INSERT INTO Vegitables VALUES ('ONION', 'Makes you cry', 'Many layers', 'Shallot kin', 'An onion is a round vegetable made of many layers. When you cut it, it can make your eyes water. Onions make soups tasty.', 'onion.png');
INSERT INTO Vegitables VALUES ('PEAS', 'Small, green', 'In a pod', 'Legume', 'Peas are small, round and green. They grow in a pod, sitting in a row like little friends. You can eat them cooked or fresh.', 'peas.png');
INSERT INTO Vegitables VALUES ('LETTUCE', 'Salad leaves', 'Green, crisp', 'Romaine', 'Lettuce has big, green leaves. It is crisp and full of water. Lettuce is the main part of many salads.', 'lettuce.png');
INSERT INTO Vegitables VALUES ('BEANS', 'Kidney shape', 'Dried seeds', 'Magic seeds', 'Beans are seeds that grow in pods. These red ones are called kidney beans because of their shape. Remember Jack and his magic beans?', 'beans.png');

INSERT INTO Flowers VALUES ('ROSE', 'Red flower', 'Has thorns', 'Love symbol', 'A rose is a flower with soft petals that smell lovely. Roses can be red, pink, yellow or white. Be careful: the stems have sharp thorns!', 'rose.png');
INSERT INTO Flowers VALUES ('TULIP', 'Cup shaped', 'Spring bulb', 'Holland', 'A tulip has a flower shaped like a cup. Tulips grow from bulbs and bloom in spring. They come in almost every colour.', 'tulip.png');
INSERT INTO Flowers VALUES ('SUNFLOWER', 'Very tall', 'Faces the sun', 'Seed snack', 'A sunflower is a very tall flower with big yellow petals. Its face turns to follow the sun. Birds love to eat its seeds.', 'sunflower.png');
INSERT INTO Flowers VALUES ('HIBISCUS', 'Big and pink', 'Tropical', 'Hawaii', 'A hibiscus is a big, bright flower that grows where it is warm. It has a long stick in the middle. Some people make tea from it.', 'hibiscus.png');
INSERT INTO Flowers VALUES ('DAISY', 'White petals', 'Yellow middle', 'Loves me...', 'A daisy has white petals around a yellow middle. Daisies grow in grass and fields. You can make a daisy chain!', 'daisy.png');
INSERT INTO Flowers VALUES ('LOTUS', 'On water', 'Pond flower', 'From mud', 'A lotus is a pink flower that grows in ponds. Its big round leaves float on the water. It grows up from the mud to bloom in the sun.', 'lotus.png');
INSERT INTO Flowers VALUES ('HYACINTH', 'Star flowers', 'Sweet smell', 'Greek myth', 'A hyacinth has lots of little star-shaped flowers on one thick stem. It smells very sweet. Hyacinths grow from bulbs in spring.', 'hyacinth.png');
INSERT INTO Flowers VALUES ('POPPY', 'Red petals', 'Black middle', 'Paper petal', 'A poppy is a bright red flower with a black middle. Its petals are thin like paper. Poppies grow in fields in summer.', 'poppy.png');
INSERT INTO Flowers VALUES ('DAFFODIL', 'Yellow trumpet', 'Spring flower', 'Narcissus', 'A daffodil is a yellow flower with a trumpet in the middle. It is one of the first flowers of spring. Daffodils grow from bulbs.', 'daffodil.png');
INSERT INTO Flowers VALUES ('LAVENDER', 'Purple spikes', 'Smells lovely', 'Soap scent', 'Lavender has tiny purple flowers on tall, thin stems. It smells lovely. Bees love it, and it is used to make soap smell nice.', 'lavender.png');
INSERT INTO Flowers VALUES ('DANDELION', 'Blow a wish', 'Fluffy seeds', 'Lion tooth', 'A dandelion starts as a yellow flower. Then it turns into a white, fluffy ball of seeds. Blow on it and the seeds fly away!', 'dandelion.png');
INSERT INTO Flowers VALUES ('BLUEBELL', 'Little bells', 'Blue flower', 'In woods', 'A bluebell has little blue flowers shaped like bells. They hang down from a curved stem. Bluebells grow in woods in spring.', 'bluebell.png');
